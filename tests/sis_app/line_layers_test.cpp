// The lines' layers changed in place against the same layers drawn again whole, while lines
// settle, grow, leave and come back; a few recent lines at most (4 when still, 6 while busy),
// so that settling happens often, both ways.

#include "image_difference.h"
#include "sis/app/item_painter.h"
#include "sis/app/line_layers.h"

#include <gmock/gmock.h>

#include <QPainter>

#include <functional>
#include <string>
#include <vector>

namespace {

using sis::Item;
using sis::ItemId;
using sis::MapPoint;

constexpr QSize kCanvas(120, 80);
// Map units are screen pixels, north up, the origin at the canvas's middle.
const QTransform kMapToScreen(1, 0, 0, -1, 60, 40);

// Hands the model's changes to the layers as the canvas does.
class LayersObserver final : public sis::EngineObserver {
public:
    explicit LayersObserver(sis::LineLayers& layers) : layers_(layers) {}
    void ItemAdded(const Item& item) override { layers_.Add(item); }
    void ItemChanged(const Item& item) override { layers_.Change(item); }
    void ItemRemoved(ItemId id) override { layers_.Remove(id); }

private:
    sis::LineLayers& layers_;
};

class LineLayersTest : public testing::Test {
protected:
    LineLayersTest() : observer(layers)
    {
        events.Add(observer);
        layers.Place(kCanvas, 1, kMapToScreen);
    }

    // A leg in its own list, named by its number.
    void Leg(int list, MapPoint from, MapPoint to)
    {
        map.MoveTo(from);
        map.LineTo(to);
        map.AddCurrentToList(std::to_string(list));
    }

    // Every line of the map drawn plainly, one after another, into one layer.
    static QImage PlainStrokes(const sis::MapModel& model, const QTransform& mapToScreen = kMapToScreen)
    {
        QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        std::vector<const Item*> lines;
        for (const Item* item : model.Items())
            lines.push_back(item);
        sis::PaintLineStrokes(painter, mapToScreen, lines);
        return image;
    }

    // The view moved by `pixels`, as a pan moves it.
    void Scroll(QPoint pixels)
    {
        mapToScreen *= QTransform::fromTranslate(pixels.x(), pixels.y());
        EXPECT_TRUE(layers.Scroll(pixels, mapToScreen));
    }

    QTransform mapToScreen = kMapToScreen;
    sis::ObserverList events;
    sis::MapModel map{events};
    sis::LineLayers layers{map, 4, 2, 6};
    LayersObserver observer;
};

TEST_F(LineLayersTest, LayersChangedInPlaceShowWhatDrawingThemAgainShows)
{
    // Legs crossing one another near the middle, one running off the canvas.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"three legs, all recent", [&] {
             Leg(1, {-50, -30, 0}, {40, 20, 0});
             Leg(2, {-40, 25, 0}, {45, -25, 0});
             Leg(3, {0, -35, 0}, {5, 35, 0});
         }},
        {"five recent lines, then the map still: the two oldest settle", [&] {
             Leg(4, {-55, 0, 0}, {55, 2, 0});
             Leg(5, {-20, -30, 0}, {30, 30, 0});
             EXPECT_FALSE(layers.Settle().isEmpty());
             EXPECT_EQ(layers.SettledUpTo(), ItemId{2});
         }},
        {"a settled leg taken back under recent ones", [&] { map.DeleteListItems("1"); }},
        {"a recent line grows over a settled one", [&] {
             map.MoveTo({30, -20, 0});
             map.LineTo({-30, 20, 0});
             map.LineTo({-30, -20, 0});
             map.LineTo({200, 0, 0});
             map.AddCurrentToList("6");
         }},
        {"recent legs taken back", [&] {
             map.DeleteListItems("5");
             map.DeleteListItems("6");
         }},
        {"more legs than the recent layer holds while busy", [&] {
             for (int i = 0; i < 7; ++i)
                 Leg(10 + i, {-50.0 + 12 * i, -35, 0}, {-40.0 + 10 * i, 35, 0});
         }},
        {"a leg that settled just now taken back", [&] { map.DeleteListItems("11"); }},
        {"scrolled, lines across the edges", [&] { Scroll(QPoint(7, -3)); }},
        {"a leg after the scroll", [&] { Leg(20, {-70, -10, 0}, {30, 45, 0}); }},
        {"scrolled back farther", [&] { Scroll(QPoint(-20, 11)); }},
        {"the rest taken back one list after another", [&] {
             for (const char* list : {"2", "13", "3", "4", "16"})
                 map.DeleteListItems(list);
         }},
    };
    bool settledSome = false;
    for (const auto& [step, act] : steps) {
        act();
        layers.Repair();
        const QImage halos = layers.Halos().copy(), strokes = layers.Strokes().copy();
        const ItemId settled = layers.SettledUpTo();
        settledSome = settledSome || settled > 0;
        layers.Place(kCanvas, 1, mapToScreen);
        EXPECT_EQ(layers.SettledUpTo(), settled) << step;
        EXPECT_EQ(LargestDifference(halos, layers.Halos()), 0) << step;
        EXPECT_EQ(LargestDifference(strokes, layers.Strokes()), 0) << step;
        // The split costs at most the rounding of putting two layers together.
        EXPECT_LE(LargestDifference(strokes, PlainStrokes(map, mapToScreen)), settled > 0 ? 2 : 0) << step;
    }
    EXPECT_TRUE(settledSome);
}

TEST_F(LineLayersTest, PlacingMoreRecentLinesThanHeldSettlesTheOldest)
{
    for (int i = 0; i < 9; ++i)
        Leg(i, {-50.0 + 10 * i, -30, 0}, {-45.0 + 10 * i, 30, 0});
    Leg(99, {500, 500, 0}, {600, 600, 0});  // off the canvas: no part in the count
    const ItemId settled = layers.SettledUpTo();
    layers.Place(kCanvas, 1, kMapToScreen);
    EXPECT_EQ(layers.SettledUpTo(), settled) << "no more recent lines than held: the split stays";

    sis::ObserverList none;
    sis::MapModel fresh(none);
    for (const Item* item : map.Items()) {
        fresh.MoveTo(item->vertices[0]);
        fresh.LineTo(item->vertices[1]);
    }
    sis::LineLayers placed(fresh, 4, 2, 6);
    placed.Place(kCanvas, 1, kMapToScreen);
    // 9 on the canvas, more than 6: 4 of them left recent.
    EXPECT_EQ(placed.SettledUpTo(), ItemId{5});
    EXPECT_LE(LargestDifference(placed.Strokes(), PlainStrokes(fresh)), 2);
    // Still, the incremental layers come down to 4 recent lines too, 2 at a time.
    layers.Settle();
    EXPECT_EQ(layers.SettledUpTo(), ItemId{6});
}

}  // namespace
