// The coordinate system page: the list it offers, what it preselects, what Next stores.

#include "capture_pages/frm_coordinate_system.h"

#include "capture_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace capture_test {
namespace {

using shell::WizardStep;

// Runs the page inside the real wizard: Page opens it at its step, Choose picks an entry with
// mouse events, and the tests then look at the page, the current step and the two stored values,
// gCoordinateSystemIndex and gCoordinateSystem. Those values have to be set before Page is called
// when a test wants the page to open on them.
class CoordinateSystemTest : public CaptureTest {
protected:
    capture_pages::frmCoordinateSystem& Page() { return Show<capture_pages::frmCoordinateSystem>(WizardStep::CoordinateSystem); }

    // Opens the list and clicks the entry, as the user picks it.
    void Choose(QComboBox* list, int position)
    {
        list->showPopup();
        QAbstractItemView* view = list->view();
        // The popup is a window of its own, and its entries can only be hit once it is on screen.
        // A failed ASSERT_ leaves Choose alone; the calling test runs on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QModelIndex entry = view->model()->index(position, 0);
        // An entry outside the visible part of the list has its rectangle outside the viewport
        // too, so a click on, say, position 75 would miss without the scroll.
        view->scrollTo(entry);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
        QApplication::processEvents();
        // A popup that has closed shows that the click landed on an entry.
        ASSERT_FALSE(view->window()->isVisible());
    }
};

TEST_F(CoordinateSystemTest, ListsTheEightyFiveSystemsInTheirOrder)
{
    // The rows sit on the edges of the blocks: 19 Japanese zones at 0 to 18, four named grids at
    // 19 to 22, sixty UTM zones at 23 to 82 and two more entries at 83 and 84, which makes 85.
    const struct {
        int position;
        const char* text;
    } rows[] = {
        {0, "19座標系 A"},         {18, "19座標系 S"}, {19, "Irish Grid"}, {20, "La Canoa, Venezuela"},
        {21, "Loma Quintina, Caracas"}, {22, "National Grid"}, {23, "UTM  1"},   {29, "UTM  7"},
        {31, "UTM  9"},             {32, "UTM 10"},     {75, "UTM 53"},     {82, "UTM 60"},
        {83, "横ﾒﾙｶﾄﾙ"},            {84, "座標系"},
    };
    const QComboBox& list = *Page().cboCoordinate;
    ASSERT_EQ(list.count(), 85);
    for (const auto& row : rows)
        EXPECT_EQ(list.itemText(row.position), QString::fromUtf8(row.text)) << row.position;
    // Seven characters are "19", the three of 座標系, a space and the zone letter.
    for (int position = 0; position <= 18; ++position)
        EXPECT_EQ(list.itemText(position).size(), 7) << list.itemText(position).toStdString();
    // The zone is the position less 22, padded with a space to two places: 23 gives "UTM  1" and
    // 82 gives "UTM 60".
    for (int position = 23; position <= 82; ++position)
        EXPECT_EQ(list.itemText(position), QStringLiteral("UTM %1").arg(position - 22, 2)) << position;
}

TEST_F(CoordinateSystemTest, AFirstVisitChoosesNothingUntilAnEntryIsPicked)
{
    capture_pages::frmCoordinateSystem& page = Page();
    EXPECT_EQ(page.cboCoordinate->currentIndex(), -1);
    EXPECT_FALSE(page.cmdNext->isEnabled());
    EXPECT_EQ(page.focusWidget(), page.cboCoordinate);
    // Return must not get past the disabled Next.
    Press(page.cboCoordinate, Qt::Key_Return);
    EXPECT_EQ(CurrentStep(), WizardStep::CoordinateSystem);
}

// Next stores the entry exactly as listed, and only when its position is not the stored one.
TEST_F(CoordinateSystemTest, NextStoresTheChosenEntryWhenItsPositionChanged)
{
    const struct {
        const char* name;
        std::int16_t storedIndex;  // -1: as Begin leaves it; else the page is reached by Back
        int chosen;                // -1: Next at once
        int index;
        std::string system;
    } rows[] = {
        {"Zone7", -1, 29, 29, "UTM  7"},
        {"Zone53", -1, 75, 75, "UTM 53"},
        {"BareWord", -1, 84, 84, "座標系"},
        {"FirstJapaneseZone", -1, 0, 0, "19座標系 A"},
        // The text is left alone when the position is the stored one, whatever the text holds.
        {"BackThenNextAtOnce", 29, -1, 29, "from the pass before"},
        {"BackThenAnother", 29, 75, 75, "UTM 53"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.gCoordinateSystemIndex = row.storedIndex;
        // No entry reads like this, so the text afterwards tells whether Next wrote it or left it
        // alone.
        state.gCoordinateSystem = "from the pass before";
        auto& page = row.storedIndex < 0 ? Page()
                                         : ShowByBack<capture_pages::frmCoordinateSystem>(WizardStep::CoordinateSystem);
        EXPECT_EQ(page.cboCoordinate->currentIndex(), row.storedIndex);
        EXPECT_EQ(page.cmdNext->isEnabled(), row.storedIndex >= 0);
        if (row.chosen >= 0)
            Choose(page.cboCoordinate, row.chosen);
        Click(page.cmdNext);
        EXPECT_EQ(CurrentStep(), WizardStep::Corners);
        // For "Zone7" the position goes from -1 to 29 and the text becomes "UTM  7"; for
        // "BackThenNextAtOnce" 29 meets 29 and the old text stays.
        EXPECT_EQ(state.gCoordinateSystemIndex, row.index);
        EXPECT_EQ(state.gCoordinateSystem, row.system);
        // Ends the pass, so that the next row opens the page in a new one.
        main->CurrentPass().Discard();
    }
}

TEST_F(CoordinateSystemTest, NextWithNothingChosenWarnsAndStays)
{
    // A stored position the list does not have: Next comes enabled, but nothing is selected.
    state.gCoordinateSystemIndex = 85;
    state.gCoordinateSystem = "UTM 60";
    capture_pages::frmCoordinateSystem& page = Page();
    ASSERT_TRUE(page.cmdNext->isEnabled());
    Click(page.cmdNext);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box, (desktop::MessageBox{QStringLiteral("リストが選択されていません．"),
                                                         QStringLiteral("注意"), desktop::BoxIcon::Exclamation}));
    EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmCoordinateSystem"));
    EXPECT_EQ(CurrentPage(), &page);
    EXPECT_EQ(page.focusWidget(), page.cboCoordinate);
    // A refused Next writes neither value, even though the list holds no selection to match them.
    EXPECT_EQ(state.gCoordinateSystemIndex, 85);
    EXPECT_EQ(state.gCoordinateSystem, "UTM 60");
}

TEST_F(CoordinateSystemTest, EscCancelsThePassAndKeepsTheChoice)
{
    state.gCoordinateSystemIndex = 84;
    state.gCoordinateSystem = "座標系";
    capture_pages::frmCoordinateSystem& page = Page();
    // Position 3 differs from the stored 84, so a choice written before Next would show up below.
    // The popup is closed again by then, and Esc goes to the page instead of the popup.
    Choose(page.cboCoordinate, 3);
    Press(page.cboCoordinate, Qt::Key_Escape);
    EXPECT_EQ(CurrentPage(), nullptr);
    EXPECT_EQ(state.gCoordinateSystemIndex, 84);
    EXPECT_EQ(state.gCoordinateSystem, "座標系");
}

}  // namespace
}  // namespace capture_test
