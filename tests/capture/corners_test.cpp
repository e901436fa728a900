// The corners page against the GIS engine: four clicks, Esc at any of them, the conversions and
// the corner lines they give.

#include "capture_pages/frm_corners.h"

#include "capture_pages/conversion_boxes.h"
#include "capture_fixture.h"
#include "desktop/no_gis_box.h"
#include "gislink/command_text.h"
#include "support/pass_lines.h"

#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>

#include <array>

namespace capture_test {
namespace {

using shell::WizardStep;
using testing::ElementsAreArray;

// Picks builds the expected commands from this text; the bytes below check the encoding
// separately.
const std::string kPrompt = "図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞";
// The prompt as the GIS receives it, in code page 932.
const std::string kPromptBytes =
    "\x90\x7D\x8A\x73\x82\xCC\x8E\x6C\x8B\xF7\x82\xCC\x88\xCA\x92\x75\x82\xF0\x83\x4E\x83\x8A\x83\x62\x83\x4E\x82"
    "\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x44\x81\x83\x5B\x45\x73\x63\x5D\x83\x4C\x81\x5B\x82\xC5\x92\x86\x8E"
    "\x7E\x81\x84";

// The bare "座標系" takes the map's axes as geographic: x is the longitude, y the latitude.
//
//   4 (135.5, 35.5) ---- 3 (136.25, 35.5)
//   |                    |
//   1 (135.5, 34.75) --- 2 (136.25, 34.75)
constexpr std::array<std::array<double, 2>, 4> kSheet{{{135.5, 34.75}, {136.25, 34.75}, {136.25, 35.5}, {135.5, 35.5}}};
// Longitude, latitude and height, with eight decimals for the first two, two for the height and
// three spaces at the end, in the order of the clicks in kSheet.
const QStringList kSheetLines{
    QStringLiteral("135.50000000 34.75000000 0.00   "),
    QStringLiteral("136.25000000 34.75000000 0.00   "),
    QStringLiteral("136.25000000 35.50000000 0.00   "),
    QStringLiteral("135.50000000 35.50000000 0.00   "),
};

// What the page looks like each time the GIS hands the user a pick.
class PickWatch : public sis::EngineObserver {
public:
    explicit PickWatch(const QWidget& page) : page_(page) {}
    // Start brings the page back before it returns, so its state during a pick can only be caught
    // from here.
    void PickStarted() override { seen.push_back({page_.isVisible(), page_.isEnabled()}); }

    struct Seen {
        bool visible;
        bool enabled;
        // Lets the matchers compare whole records.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;

private:
    // Only a reference: the page has to outlive the watch, and the watch must be taken off the
    // engine before it goes out of scope.
    const QWidget& page_;
};

// Lines up the user's clicks before Start and builds the messages Start should send, in two parts:
// Picks for asking the corners and Conversions for turning them into positions. The tests add the
// messages around the picks themselves, because one TAKEOVER and one RELEASE enclose all of them.
class CornersTest : public CaptureTest {
protected:
    capture_pages::frmCorners& Page() { return Show<capture_pages::frmCorners>(WizardStep::Corners); }

    void ClickSheet()
    {
        // Called before Start, so that the clicks are already waiting when the page asks for them.
        for (const auto& [x, y] : kSheet)
            user.ClickAt(x, y);
    }

    static std::vector<std::string> Picks(int count)
    {
        std::vector<std::string> lines;
        // Two messages for each corner asked for, the prompt and then the poll. The corner at
        // which Esc is pressed counts as well, so Esc at the fourth gives Picks(4).
        for (int k = 0; k < count; ++k) {
            lines.push_back("EXECUTE " + gislink::CommandText("GISPROMPT ", kPrompt));
            lines.push_back("GETARG");
        }
        return lines;
    }

    static std::vector<std::string> Conversions(const std::vector<std::array<double, 2>>& clicks,
                                                const std::string& system)
    {
        std::vector<std::string> lines;
        // Unlike the picks, each conversion has a TAKEOVER and RELEASE of its own: three messages
        // for a corner, twelve for a sheet. The height sent is 0.0.
        for (const auto& [x, y] : clicks) {
            lines.push_back("TAKEOVER");
            lines.push_back("REQUEST " + gislink::CommandText("GISGETLATLONHGTFROMAXES$ ", x, y, 0.0, system));
            lines.push_back("RELEASE 1");
        }
        return lines;
    }
};

TEST_F(CornersTest, StartTakesFourClicksThenConvertsThemInClickOrder)
{
    state.gCoordinateSystem = "座標系";
    testing_support::AddLines(main->Pass(), dataset::LineList::Corners);  // the corners of the pass before
    capture_pages::frmCorners& page = Page();
    // The list already holds corners here, but they belong to the pass before and do not enable
    // Next.
    EXPECT_FALSE(page.cmdNext->isEnabled());
    PickWatch watch(page);
    engine.AddObserver(watch);
    ClickSheet();

    Press(&page, Qt::Key_Return);  // Start is the default button
    engine.RemoveObserver(watch);

    // The conversions begin only after the fourth pick and the release. In all that is 1 + 8 + 1 +
    // 12 = 22 messages.
    std::vector<std::string> expected{"TAKEOVER"};
    for (const std::string& line : Picks(4))
        expected.push_back(line);
    expected.push_back("RELEASE 1");
    for (const std::string& line : Conversions({kSheet.begin(), kSheet.end()}, "座標系"))
        expected.push_back(line);
    EXPECT_THAT(PageMessages(), ElementsAreArray(expected));
    // The comparison above works on the readable command; this one checks the bytes sent, where
    // the prompt must be in code page 932.
    for (const SentMessage& m : gis.sent) {
        if (m.command.starts_with("GISPROMPT ")) {
            EXPECT_EQ(m.bytes, "GISPROMPT " + kPromptBytes);
        }
    }

    // One record for each of the four picks, with the page both hidden and disabled so that it is
    // out of the user's way in the map.
    EXPECT_THAT(watch.seen, ElementsAreArray(std::vector<PickWatch::Seen>(4, {false, false})));
    // Exactly these four lines: the corners of the pass before are replaced, not added to.
    EXPECT_EQ(Lines(lstCorners()), kSheetLines);
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_TRUE(page.cmdNext->isEnabled());
    EXPECT_EQ(page.focusWidget(), page.cmdNext);
}

TEST_F(CornersTest, ASecondStartReplacesTheFourLines)
{
    state.gCoordinateSystem = "座標系";
    capture_pages::frmCorners& page = Page();
    ClickSheet();
    Click(page.cmdStart);
    ASSERT_EQ(Lines(lstCorners()), kSheetLines);

    // Zone VI of the Japanese plane grids has its origin at 36° N, 136° E.
    state.gCoordinateSystem = "19座標系 F";
    Forget();
    // Clicks on the grid's origin give a position known without working out the projection, the
    // same for all four.
    for (int k = 0; k < 4; ++k)
        user.ClickAt(0, 0);
    Click(page.cmdStart);
    EXPECT_EQ(Lines(lstCorners()), QStringList(4, QStringLiteral("136.00000000 36.00000000 0.00   ")));
    const auto sent = PageMessages();
    // Keeps end() - 12 below from running before the start of the messages.
    ASSERT_GE(sent.size(), 12u);
    // The last twelve messages are the four conversions. They carry the new system although the
    // page was already open when it changed, so Start reads it afresh each time.
    EXPECT_THAT(std::vector<std::string>(sent.end() - 12, sent.end()),
                ElementsAreArray(Conversions(std::vector<std::array<double, 2>>(4, {0, 0}), "19座標系 F")));
}

// Esc at a corner, a GIS gone at a conversion, or one that runs but gives no position (one box,
// the corners after it not asked for).
TEST_F(CornersTest, EscOrAFailedConversionLeavesEverythingAsBeforeStart)
{
    enum What { Esc, GisGone, NotConverted };
    const struct {
        const char* name;
        What what;
        int corner;  // Esc at it, or the failure at its conversion
        bool completeStartBefore;
    } rows[] = {
        {"EscAtTheFirstCorner", Esc, 1, false},
        {"EscAtTheFourthCorner", Esc, 4, false},
        {"EscAtTheFirstCornerAfterACompleteStart", Esc, 1, true},
        {"EscAtTheFourthCornerAfterACompleteStart", Esc, 4, true},
        {"GisGoneAtTheFirstConversion", GisGone, 1, false},
        {"GisGoneAtTheFourthConversion", GisGone, 4, false},
        {"GisGoneAtTheFirstConversionAfterACompleteStart", GisGone, 1, true},
        {"GisGoneAtTheFourthConversionAfterACompleteStart", GisGone, 4, true},
        {"NoPositionAtTheFirstConversion", NotConverted, 1, false},
        {"NoPositionAtTheFourthConversionAfterACompleteStart", NotConverted, 4, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A row may stop the GIS or act on its messages. Both are undone here, or the failure
        // would carry over into the next row.
        gis.SetGisRunning(true);
        gis.onSent = nullptr;
        desktop.boxes.clear();
        state.gCoordinateSystem = "座標系";
        testing_support::AddLines(main->Pass(), dataset::LineList::Corners);  // the corners of the pass before
        capture_pages::frmCorners& page = Page();
        if (row.completeStartBefore) {
            ClickSheet();
            Click(page.cmdStart);
            ASSERT_EQ(Lines(lstCorners()), kSheetLines);
        }
        // Either the sheet of the complete Start or the corners of the pass before; whichever it
        // is, the failed Start must leave it untouched.
        const QStringList before = Lines(lstCorners());
        Forget();
        // A conversion comes only after all the picks, so these rows need the four clicks even
        // when the first conversion is the one to fail.
        if (row.what == GisGone) {
            ClickSheet();
            GisDiesAtConversion(row.corner);
        } else if (row.what == NotConverted) {
            ClickSheet();
            GisCannotConvertAt(row.corner);
        } else {
            // For corner 4 this gives three clicks and then Esc; for corner 1 the loop does not
            // run and Esc comes first.
            for (int k = 0; k < row.corner - 1; ++k)
                user.ClickAt(kSheet[k][0], kSheet[k][1]);
            user.Press(sis::UserKey::Escape);
        }

        Click(page.cmdStart);

        if (row.what != Esc) {
            ASSERT_EQ(desktop.boxes.size(), 1u);
            EXPECT_EQ(desktop.boxes[0].box, row.what == GisGone ? desktop::kNoGisBox : capture_pages::kNotConvertedBox);
            // The conversions stop at the one that fails: a failure at corner 1 leaves one request
            // sent, at corner 4 four.
            EXPECT_EQ(SentStartingWith(kConversionRequest), row.corner);
        } else {
            std::vector<std::string> expected{"TAKEOVER"};
            for (const std::string& line : Picks(row.corner))
                expected.push_back(line);
            // Esc takes the prompt away with an empty one before the release, and no conversion
            // follows. At corner 1 that makes five messages: TAKEOVER, the prompt, GETARG, the
            // empty prompt and RELEASE 1.
            expected.push_back("EXECUTE " + gislink::CommandText("GISPROMPT ", ""));
            expected.push_back("RELEASE 1");
            EXPECT_THAT(PageMessages(), ElementsAreArray(expected));
            EXPECT_EQ(engine.Prompt(), "");
            EXPECT_TRUE(desktop.boxes.empty());
        }
        // The list changes as a whole or not at all: with a failure at the fourth conversion, the
        // three positions already found are not shown either.
        EXPECT_EQ(Lines(lstCorners()), before);
        // A complete Start earlier in the pass still counts after a later one fails, so Next stays
        // enabled then.
        EXPECT_EQ(page.cmdNext->isEnabled(), row.completeStartBefore);
        EXPECT_TRUE(page.isVisible());
        EXPECT_TRUE(page.isEnabled());
        EXPECT_EQ(CurrentPage(), &page);
        main->CurrentPass().Discard();
    }
}

// The poll ends at once on a dead GIS: the Start ends as after Esc, and the not-running box says
// why.
TEST_F(CornersTest, APickWhileTheGisIsGoneEndsTheStartAsEscDoesAndSaysTheGisIsNotRunning)
{
    state.gCoordinateSystem = "座標系";
    testing_support::AddLines(main->Pass(), dataset::LineList::Corners);
    const QStringList ofThePassBefore = Lines(lstCorners());
    capture_pages::frmCorners& page = Page();
    // Stopped only once the page is open, so that Start itself is what meets the dead GIS.
    gis.SetGisRunning(false);

    Click(page.cmdStart);

    // One box for the whole Start, not one for each corner.
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box, desktop::kNoGisBox);
    EXPECT_EQ(Lines(lstCorners()), ofThePassBefore);
    EXPECT_FALSE(page.cmdNext->isEnabled());
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(page.isEnabled());
}

TEST_F(CornersTest, NextConfirmsTheCornersOfThisPass)
{
    state.gCoordinateSystem = "座標系";
    capture_pages::frmCorners& page = Page();
    ClickSheet();
    Click(page.cmdStart);
    Click(page.cmdNext);
    EXPECT_TRUE(state.gCornersDone);
    EXPECT_EQ(CurrentStep(), WizardStep::EndPoints);

    // Back from the end point page: no new capture is needed.
    Click(CurrentPage()->cmdBack);
    // Has to hold before the next line uses the page.
    ASSERT_EQ(CurrentStep(), WizardStep::Corners);
    // The page opens with Next enabled this time, because the corners listed were captured and
    // confirmed in this pass.
    EXPECT_TRUE(CurrentPage()->cmdNext->isEnabled());
    EXPECT_EQ(Lines(lstCorners()), kSheetLines);
}

}  // namespace
}  // namespace capture_test
