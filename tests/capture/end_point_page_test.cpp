// The end point page against the GIS engine: clicks answered by the location and elevation
// dialogs, take-back, Esc, and the end point lines.

#include "capture_pages/frm_end_point_main.h"

#include "capture_pages/conversion_boxes.h"
#include "desktop/no_gis_box.h"
#include "segment_helpers.h"
#include "support/pass_lines.h"

#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>

#include <algorithm>

namespace capture_test {
namespace {

using shell::WizardStep;
using testing::ElementsAre;
using testing::ElementsAreArray;

const std::string kPrompt = "端点の位置をクリックして下さい．＜[Esc]キーで入力終了＞";

//   C (135.7, 34.85)
//          B (135.6, 34.8)
//   A (135.5, 34.75)
const EndPoint kA{135.5, 34.75, 12.3, 5};
// A whole-number elevation and a code of 0: the line built from them still has to read "5.00" and
// carry the 0.
const EndPoint kB{135.6, 34.8, 5, 0};
const EndPoint kC{135.7, 34.85, -3.25, 8};

// Queues the user's clicks, keys and dialog answers first, then presses Start, which works through
// them all. The helpers below build that queue and the GIS messages expected in return.
class EndPointPageTest : public SegmentTest {
protected:
    capture_pages::frmEndPointMain& Page() { return Show<capture_pages::frmEndPointMain>(WizardStep::EndPoints); }

    // A click that the dialogs record with the point's code and elevation.
    std::deque<ModalStep> Recorded(const EndPoint& p)
    {
        // The location dialog comes before the elevation dialog. QString::number keeps six
        // significant digits by default, which is enough for 12.3, 5 and -3.25; a longer elevation
        // would be typed in rounded.
        return {Location(p.code), Elevation(QString::number(p.at.z))};
    }
    void Record(const std::vector<EndPoint>& points)
    {
        // The answers of all the points go into one queue and are handed over in a single call,
        // two per click. For kA and kB that is code 5, elevation 12.3, code 0, elevation 5. The
        // caller adds the key that ends the run.
        std::deque<ModalStep> steps;
        for (const EndPoint& p : points) {
            user.ClickAt(p.at.x, p.at.y);
            for (ModalStep& step : Recorded(p))
                steps.push_back(std::move(step));
        }
        AnswerModals(std::move(steps));
    }

    // One wait for the user: the prompt, then the poll. A run with one click and Esc therefore
    // holds two of these.
    static std::vector<std::string> Wait() { return {Executed("GISPROMPT ", kPrompt), "GETARG"}; }
    static void Append(std::vector<std::string>& to, const std::vector<std::string>& lines)
    {
        to.insert(to.end(), lines.begin(), lines.end());
    }
};

TEST_F(EndPointPageTest, OneEndPointIsRecordedDrawnAndCountedWithoutALine)
{
    capture_pages::frmEndPointMain& page = Page();
    Record({kA});
    user.Press(sis::UserKey::Escape);

    Click(page.cmdStart);

    // Start clears the end points of an earlier run from the GIS before it prompts for the first
    // click.
    std::vector<std::string> expected{"TAKEOVER", Executed("GISDELETE ", "EndPoints"),
                                      Executed("GISEMPTYLIST ", "EndPoints")};
    Append(expected, Wait());
    // The click blanks the prompt and gives the GIS back before the overlay is made. The GIS is
    // then taken over again just for the mark, and once more for the second wait, which Esc ends.
    Append(expected, {Executed("GISPROMPT ", ""), "RELEASE 1", Executed("GISCREATEINTERNALOVERLAY ", "", std::int16_t{0}),
                      "TAKEOVER"});
    Append(expected, EndPointMark(kA));
    Append(expected, {"RELEASE 1", "TAKEOVER"});
    Append(expected, Wait());
    Append(expected, {Executed("GISPROMPT ", ""), "RELEASE 1"});
    // The whole message log is compared in order, so this also shows that a single end point asks
    // for no conversion.
    EXPECT_THAT(PageMessages(), ElementsAreArray(expected));

    EXPECT_EQ(announced, QStringList{QStringLiteral(" 1 ")});
    EXPECT_EQ(state.gEndPointCount, 1);
    // End points are numbered from 1 in the tables, so the first one stands at index 1 here and in
    // the location codes.
    EXPECT_EQ(PointTable(1, 1), std::vector<sis::MapPoint>{kA.At()});
    EXPECT_EQ(state.gEndPointLocation[1], kA.code);
    EXPECT_TRUE(state.gWorkOverlay);
    // Each end point puts two items on the overlay, both at its own position.
    EXPECT_THAT(EndPointItems(), ElementsAre(kA.At(), kA.At()));
    EXPECT_TRUE(Lines(lstEndPnt()).isEmpty());
    EXPECT_EQ(engine.Prompt(), "");
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(page.cmdNext->isEnabled());

    // Coming back to the page finds no end point lines: the pass cannot go on with a count
    // that the file's lines would contradict.
    state.gCornersDone = true;
    Click(page.cmdBack);
    // The page is asked for again because Back has put another one up. The assertion after this
    // click makes sure that the Next checked last belongs to the end point page.
    Click(CurrentPage()->cmdNext);
    ASSERT_EQ(CurrentStep(), shell::WizardStep::EndPoints);
    EXPECT_FALSE(CurrentPage()->cmdNext->isEnabled());
}

TEST_F(EndPointPageTest, EscEndsTheRunAndTwoOrMoreEndPointsBecomeLines)
{
    // In the expected lines the number is right-aligned in four places, the coordinates have eight
    // decimals and the elevation two. The elevation is padded so that the code keeps its column:
    // "12.30" is followed by eight spaces, "5.00" by nine.
    const struct {
        const char* name;
        std::vector<EndPoint> points;
        QStringList lines;
    } rows[] = {
        {"EscBeforeAnyClick", {}, {}},
        {"TwoEndPoints",
         {kA, kB},
         {QStringLiteral("   1 135.50000000 34.75000000 12.30        5 "),
          QStringLiteral("   2 135.60000000 34.80000000 5.00         0 ")}},
        {"ThreeEndPoints",
         {kA, kB, kC},
         {QStringLiteral("   1 135.50000000 34.75000000 12.30        5 "),
          QStringLiteral("   2 135.60000000 34.80000000 5.00         0 "),
          QStringLiteral("   3 135.70000000 34.85000000 -3.25        8 ")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No row has 99 points, so a 99 found afterwards means that the run left the count alone.
        state.gPointCount = 99;
        testing_support::AddLines(main->Pass(), dataset::LineList::EndPoints);  // of the run before
        capture_pages::frmEndPointMain& page = Page();
        Forget();
        Record(row.points);
        user.Press(sis::UserKey::Escape);

        Click(page.cmdStart);

        EXPECT_EQ(state.gEndPointCount, static_cast<int>(row.points.size()));
        EXPECT_EQ(Lines(lstEndPnt()), row.lines);
        const bool lines = row.points.size() >= 2;
        // The point count is written only along with the lines. Esc before any click clears the
        // old lines but keeps the 99.
        EXPECT_EQ(state.gPointCount, lines ? static_cast<int>(row.points.size()) : 99);
        EXPECT_EQ(page.cmdNext->isEnabled(), lines);
        if (lines) {
            EXPECT_EQ(page.focusWidget(), page.cmdNext);
        }
        // One conversion per end point, each with the GIS taken over for it alone.
        std::vector<std::string> conversions;
        for (const EndPoint& p : row.points)
            Append(conversions, {"TAKEOVER", "REQUEST " + gislink::CommandText("GISGETLATLONHGTFROMAXES$ ", p.at.x, p.at.y, p.at.z,
                                                                               "座標系"),
                                 "RELEASE 1"});
        const std::vector<std::string> sent = PageMessages();
        // The range below starts conversions.size() before the end, which must not lie before the
        // beginning of the log.
        ASSERT_GE(sent.size(), conversions.size());
        // Only the tail of the log is compared, since the conversions come last, after the Esc.
        // Three end points make nine messages: three times takeover, request, release.
        EXPECT_THAT(std::vector<std::string>(sent.end() - static_cast<long>(conversions.size()), sent.end()),
                    ElementsAreArray(lines ? conversions : std::vector<std::string>{}));

        // Shown again, the page's Next is as the run left it.
        state.gCornersDone = true;
        Click(page.cmdBack);
        Click(CurrentPage()->cmdNext);
        ASSERT_EQ(CurrentStep(), WizardStep::EndPoints);
        EXPECT_EQ(CurrentPage()->cmdNext->isEnabled(), lines);
        EndPass();
    }
}

TEST_F(EndPointPageTest, AFailedConversionBeforeTheLinesShowsTheBoxOnceAndBuildsNone)
{
    const struct {
        const char* name;
        std::string diesAt;  // "" for a GIS that runs on but gives no position
        // Counted from 1. For "GETARG" 4, the three clicks use up waits 1 to 3, and the fourth is
        // the one that Esc ends in the other rows.
        int nth;
        // The first failure stops the conversions, and the failing request is itself counted:
        // failing at the third gives 3, not 2.
        int conversionsAsked;
    } rows[] = {
        {"GisGoneAtTheFirstConversion", kConversionRequest, 1, 1},
        {"GisGoneAtTheLastConversion", kConversionRequest, 3, 3},
        // The poll ends at once: the run ends with what it has, the not-running box says why and
        // nothing is asked of the GIS gone.
        {"GisGoneWhileThePickAfterTheLastClickWaits", "GETARG", 4, 0},
        {"NoPositionAtTheFirstConversion", "", 1, 1},
        {"NoPositionAtTheLastConversion", "", 3, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so a GIS stopped, a hook set or a box shown by the row
        // before has to be cleared first. Otherwise the single box expected below could not be
        // told from an older one.
        gis.SetGisRunning(true);
        gis.onSent = nullptr;
        desktop.boxes.clear();
        state.gPointCount = 99;
        testing_support::AddLines(main->Pass(), dataset::LineList::EndPoints);  // of the run before
        capture_pages::frmEndPointMain& page = Page();
        Record({kA, kB, kC});
        // Without an Esc in the queue, the "GETARG" row can end only through the GIS going away
        // during the wait.
        if (row.diesAt != "GETARG")
            user.Press(sis::UserKey::Escape);
        if (row.diesAt.empty())
            GisCannotConvertAt(row.nth);
        else
            GisDiesAt(row.diesAt, row.nth);
        Forget();

        Click(page.cmdStart);

        ASSERT_EQ(desktop.boxes.size(), 1u);
        // A GIS that still runs but gives no position gets the conversion box; one that is gone
        // gets the not-running box.
        EXPECT_EQ(desktop.boxes[0].box, row.diesAt.empty() ? capture_pages::kNotConvertedBox : desktop::kNoGisBox);
        EXPECT_EQ(SentStartingWith(kConversionRequest), row.conversionsAsked);
        // The lines are all or nothing. When the third conversion fails, the two positions already
        // converted are not listed, and the lines of the run before are gone as well.
        EXPECT_EQ(lstEndPnt().count(), 0);
        EXPECT_EQ(state.gPointCount, 99);
        EXPECT_FALSE(page.cmdNext->isEnabled());
        EXPECT_TRUE(page.isVisible());
        EXPECT_TRUE(page.isEnabled());
        // The end points recorded stay in the point table.
        EXPECT_EQ(state.gEndPointCount, 3);
        EXPECT_EQ(PointTable(1, 3), (std::vector<sis::MapPoint>{kA.At(), kB.At(), kC.At()}));
        EndPass();
    }
}

TEST_F(EndPointPageTest, TakeBackRemovesTheLastEndPoint)
{
    // With more than one end point, a take-back does not delete single items: it empties the list,
    // marks the remaining points again and redraws.
    std::vector<std::string> redrawAllButTheLast{Executed("GISDELETE ", "EndPoints"),
                                                 Executed("GISEMPTYLIST ", "EndPoints")};
    Append(redrawAllButTheLast, EndPointMark(kA));
    Append(redrawAllButTheLast, EndPointMark(kB));
    redrawAllButTheLast.push_back(Executed("GISREDRAW ", std::int16_t{0}));
    // A sole end point has its two items deleted one by one, index 1 before index 0, so that the
    // first deletion cannot shift the item still to be deleted.
    const struct {
        const char* name;
        std::vector<EndPoint> before;
        std::vector<std::string> sent;  // between the take-back and the next prompt
        bool box;
    } rows[] = {
        {"NothingEnteredYet", {}, {}, true},
        {"TheOnlyOneCircleFirst",
         {kA},
         {Executed("GISOPENLIST ", "EndPoints", std::int32_t{1}), Executed("GISDELETEITEM"),
          Executed("GISOPENLIST ", "EndPoints", std::int32_t{0}), Executed("GISDELETEITEM"),
          Executed("GISEMPTYLIST ", "EndPoints"), Executed("GISREDRAW ", std::int16_t{0})},
         false},
        {"TheLastOfThree", {kA, kB, kC}, redrawAllButTheLast, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        capture_pages::frmEndPointMain& page = Page();
        Record(row.before);
        user.Press(sis::UserKey::TakeBack).Press(sis::UserKey::Escape);
        Forget();

        Click(page.cmdStart);

        // The messages after the take-back's wait, up to the next prompt.
        const std::vector<std::string> sent = PageMessages();
        // Steps just past the poll that the take-back answered. Each earlier click used one poll,
        // so with three points the loop stops after the fourth "GETARG"; with none, after the
        // first.
        auto from = sent.begin();
        for (std::size_t waits = 0; waits <= row.before.size(); ++from)
            waits += *from == "GETARG";
        // Unlike a click, a take-back neither blanks the prompt nor releases the GIS. With nothing
        // entered yet, the next prompt follows at once and the range is empty.
        const auto to = std::find(from, sent.end(), Executed("GISPROMPT ", kPrompt));
        EXPECT_THAT(std::vector<std::string>(from, to), ElementsAreArray(row.sent));

        // The size is unsigned, so 0 - 1 would wrap to a huge number; taking back from nothing
        // leaves nothing.
        const std::size_t left = row.before.empty() ? 0 : row.before.size() - 1;
        EXPECT_EQ(state.gEndPointCount, static_cast<int>(left));
        EXPECT_EQ(EndPointItems().size(), 2 * left);
        // Taking back from three leaves two points and so two lines; taking back the only one
        // leaves no lines at all.
        EXPECT_EQ(lstEndPnt().count(), left >= 2 ? static_cast<int>(left) : 0);
        if (row.box) {
            ASSERT_EQ(desktop.boxes.size(), 1u);
            EXPECT_EQ(desktop.boxes[0].box,
                      (desktop::MessageBox{QStringLiteral("まだ入力されていません．"), QStringLiteral("注意"),
                                           desktop::BoxIcon::Exclamation, desktop::BoxButtons::Ok, true}));
            EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmEndPointMain"));
        } else {
            EXPECT_TRUE(desktop.boxes.empty());
        }
        EndPass();
    }
}

TEST_F(EndPointPageTest, ADroppedOrTakenBackEndPointLeavesItsNumberToTheNextClick)
{
    capture_pages::frmEndPointMain& page = Page();
    // The click on kC is cancelled, kA becomes 1, kB becomes 2 and is taken back, and the second
    // click on kC becomes 2 again.
    user.ClickAt(kC.at.x, kC.at.y).ClickAt(kA.at.x, kA.at.y).ClickAt(kB.at.x, kB.at.y).Press(sis::UserKey::TakeBack);
    user.ClickAt(kC.at.x, kC.at.y).Press(sis::UserKey::Escape);
    // A cancelled location dialog is not followed by the elevation dialog, so the first click
    // takes one answer and the other three take two each: seven in all.
    AnswerModals({CancelLocation(), Location(kA.code), Elevation(QStringLiteral("12.3")), Location(kB.code),
                  Elevation(QStringLiteral("5")), Location(kC.code), Elevation(QStringLiteral("-3.25"))});

    Click(page.cmdStart);

    // The number is announced before the dialogs are answered, so the cancelled click counts here
    // too: four clicks, four announcements.
    EXPECT_EQ(announced, (QStringList{QStringLiteral(" 1 "), QStringLiteral(" 1 "), QStringLiteral(" 2 "),
                                      QStringLiteral(" 2 ")}));
    EXPECT_EQ(state.gEndPointCount, 2);
    // The second kC has overwritten kB at index 2, so the table has no gap.
    EXPECT_EQ(PointTable(1, 2), (std::vector<sis::MapPoint>{kA.At(), kC.At()}));
    EXPECT_THAT(EndPointItems(), ElementsAre(kA.At(), kA.At(), kC.At(), kC.At()));
    // The cancelled click made no overlay; the first recorded one did.
    EXPECT_EQ(std::count_if(engine.Map().Overlays().begin(), engine.Map().Overlays().end(),
                            [](const sis::Overlay& o) { return o.internal; }),
              1);
    EXPECT_THAT(Lines(lstEndPnt()), ElementsAre(QStringLiteral("   1 135.50000000 34.75000000 12.30        5 "),
                                                QStringLiteral("   2 135.70000000 34.85000000 -3.25        8 ")));
}

TEST_F(EndPointPageTest, TheTwoHundredFiftySixthClickIsRefusedAndEscStillEndsTheRun)
{
    constexpr int kLimit = 255;
    capture_pages::frmEndPointMain& page = Page();
    std::deque<ModalStep> steps;
    for (int n = 1; n <= kLimit; ++n) {
        // The longitudes run from 135.01 to 137.55, so each line can be traced back to its click;
        // number 255 is expected at 137.55 below.
        user.ClickAt(135 + n * 0.01, 34.5);
        steps.push_back(Location(0));
        steps.push_back(Elevation(QStringLiteral("1")));
    }
    AnswerModals(std::move(steps));
    // No dialog answers are queued for this click: it has to be refused before a dialog opens.
    user.ClickAt(137.7, 34.5).Press(sis::UserKey::Escape);

    Click(page.cmdStart);

    // The refused click is not announced either.
    EXPECT_EQ(announced.size(), kLimit);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box, (desktop::MessageBox{QStringLiteral("端点は２５５個までしか入力できません．"),
                                                         QStringLiteral("注意"), desktop::BoxIcon::Exclamation,
                                                         desktop::BoxButtons::Ok, true}));
    EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmEndPointMain"));
    EXPECT_EQ(state.gEndPointCount, kLimit);
    EXPECT_EQ(state.gPointCount, kLimit);
    EXPECT_EQ(EndPointItems().size(), 2u * kLimit);
    // Stops here if the count is wrong, because item() gives a null pointer for a row that does
    // not exist. Rows count from 0, so number 255 is in row 254.
    ASSERT_EQ(lstEndPnt().count(), kLimit);
    EXPECT_EQ(lstEndPnt().item(kLimit - 1)->text(), QStringLiteral(" 255 137.55000000 34.50000000 1.00         0 "));
    EXPECT_TRUE(page.cmdNext->isEnabled());
}

}  // namespace
}  // namespace capture_test
