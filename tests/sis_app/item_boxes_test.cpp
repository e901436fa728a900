// The items' boxes on the canvas: what a repaint of a part of it finds.

#include "sis/app/item_boxes.h"

#include <gmock/gmock.h>

namespace {

using sis::ItemBoxes;
using testing::ElementsAre;
using testing::IsEmpty;

class ItemBoxesTest : public testing::Test {
protected:
    ItemBoxesTest()
    {
        boxes.Reset(QSize(200, 100));
        boxes.Put(3, QRect(10, 10, 5, 5));     // one cell
        boxes.Put(1, QRect(20, 20, 60, 10));   // across cells
        boxes.Put(2, QRect(150, 80, 100, 50)); // cut to the canvas
        boxes.Put(4, QRect(-50, -50, 10, 10)); // off the canvas
    }
    ItemBoxes boxes;
};

TEST_F(ItemBoxesTest, FindsTheItemsABoxMeetsInOrderOfMaking)
{
    EXPECT_THAT(boxes.Touching(QRegion(0, 0, 200, 100)), ElementsAre(1, 2, 3));
    // In the cells of items 1 and 3 but clear of both boxes.
    EXPECT_THAT(boxes.Touching(QRegion(16, 16, 3, 3)), IsEmpty());
    EXPECT_THAT(boxes.Touching(QRegion(70, 25, 1, 1)), ElementsAre(1));
    EXPECT_THAT(boxes.Touching(QRegion(12, 12, 1, 1) + QRegion(199, 99, 1, 1)), ElementsAre(2, 3));
}

TEST_F(ItemBoxesTest, PutReplacesAndTakeForgets)
{
    EXPECT_EQ(boxes.Put(1, QRect(100, 10, 5, 5)), QRect(100, 10, 5, 5));
    EXPECT_THAT(boxes.Touching(QRegion(70, 25, 1, 1)), IsEmpty());
    EXPECT_THAT(boxes.Touching(QRegion(100, 10, 1, 1)), ElementsAre(1));
    EXPECT_EQ(boxes.Take(3), QRect(10, 10, 5, 5));
    EXPECT_EQ(boxes.Take(3), std::nullopt);
    EXPECT_EQ(boxes.Take(4), std::nullopt) << "a box off the canvas is not held";
    EXPECT_EQ(boxes.Take(2), QRect(150, 80, 50, 20));
    EXPECT_THAT(boxes.Touching(QRegion(0, 0, 200, 100)), ElementsAre(1));
}

}  // namespace
