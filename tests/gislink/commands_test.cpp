/*
 * Runs the command wrappers against a recorded GIS and compares the exact texts sent, the replies
 * as converted, and how a pick ends. A test first loads the platform with answers (replies,
 * replyFor, pollAnswers), then calls a wrapper on the fixture's link and reads back the recorded
 * commands and messages. The fixture has already connected the link and dropped the connecting
 * message, so the message record starts empty. Pick tests choose the answer by the ending of the
 * request, because one pick sends several kinds of request.
 */
#include "gislink/commands.h"

#include "gislink/argument_pick.h"
#include "link_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace gislink {
namespace {

using testing::ElementsAre;
using testing_support::LinkedTest;

using WrapperTest = LinkedTest;

// The text is the name, a blank, then the arguments joined by \x17. A number that is not negative
// brings its own leading blank where the minus would stand, so 0 after GISREDRAW gives two blanks
// and -5 after GISMOVETO gives one. Strings are not padded, and 0.25 goes out as .25.
TEST_F(WrapperTest, EachWrapperSendsItsExactText)
{
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* text;
    };
    // Some literals are split after \x17 because a hex escape takes in as many hex digits as
    // follow: in one piece, the B of "By Overlay" would become part of the character.
    const Row rows[] = {
        {"prompt", [this] { GisPrompt(link, "クリック"); }, "GISPROMPT クリック"},
        {"empty prompt keeps the blank", [this] { GisPrompt(link, ""); }, "GISPROMPT "},
        {"bare name without reply", [this] { GisDeselectAll(link); }, "GISDESELECTALL"},
        {"delete item", [this] { GisDeleteItem(link); }, "GISDELETEITEM"},
        {"close item", [this] { GisCloseItem(link); }, "GISCLOSEITEM"},
        {"redraw with two blanks", [this] { GisRedraw(link, 0); }, "GISREDRAW  0"},
        {"remove overlay", [this] { GisRemoveOverlay(link, 0); }, "GISREMOVEOVERLAY  0"},
        {"internal overlay with empty name", [this] { GisCreateInternalOverlay(link, "", 0); }, "GISCREATEINTERNALOVERLAY \x17 0"},
        {"open list", [this] { GisOpenList(link, "EndPoints", 1); }, "GISOPENLIST EndPoints\x17 1"},
        {"delete list", [this] { GisDelete(link, "RvrSgmntNo. 3"); }, "GISDELETE RvrSgmntNo. 3"},
        {"empty list", [this] { GisEmptyList(link, "EndPoints"); }, "GISEMPTYLIST EndPoints"},
        {"add to list", [this] { GisAddToList(link, "EndPoints"); }, "GISADDTOLIST EndPoints"},
        {"point", [this] { GisCreatePoint(link, 1.5, -2, 12.3, "By Overlay", 0, 5); },
         "GISCREATEPOINT  1.5\x17-2\x17 12.3\x17" "By Overlay\x17 0\x17 5"},
        {"circle", [this] { GisCreateCircle(link, 0.25, 2, 0, 100); }, "GISCREATECIRCLE  .25\x17 2\x17 0\x17 100"},
        {"negative first argument has one blank", [this] { GisMoveTo(link, -5, 0, 0); }, "GISMOVETO -5\x17 0\x17 0"},
        {"line to", [this] { GisLineTo(link, 1, 2, -99); }, "GISLINETO  1\x17 2\x17-99"},
        {"switch command", [this] { GisSwitchCommand(link, "AComGetArg"); }, "GISSWITCHCOMMAND AComGetArg"},
        {"generated, no arguments", [this] { GisZoomExtent(link); }, "GISZOOMEXTENT"},
        {"generated, typed arguments", [this] { GisZoomView(link, 1.5, std::int16_t{-2}, "a"); }, "GISZOOMVIEW  1.5\x17-2\x17" "a"},
        {"generated, call by name", [this] { GisForceArea(link); }, "GISCALLCOMMAND AComForceArea"},
    };
    for (const Row& row : rows) {
        // The platform keeps adding to its record; without this the second row would find two
        // commands where ElementsAre allows one.
        platform.commands.clear();
        row.call();
        EXPECT_THAT(platform.commands, ElementsAre(row.text)) << row.name;
    }
}

TEST_F(WrapperTest, RequestsConvertTheReplyByTheNameEnding)
{
    // Answers are taken in the order of the calls below. The first shows that leading blanks and
    // trailing text do not disturb a number: "  12.5 rest" is read as 12.5, and the tie goes to
    // 12.
    platform.replies = {"  12.5 rest", "99999", "2.5", "-7.25e1", "1.2,3", ""};
    EXPECT_EQ(GisGetListSize(link, "EndPoints"), 12);     // "&": rounded, halves to even
    EXPECT_EQ(GisGetNumSel(link), 32767);                // "%": saturated
    // The % ending rounds ties to even too: 2.5 gives 2, not 3.
    EXPECT_EQ(GisGetNumWnd(link), 2);
    EXPECT_EQ(GisGetFlt(link, std::int16_t{2}, 0, "_viewScale#"), -72.5);
    EXPECT_EQ(GisGetHook(link), "1.2,3");                // "$": as it came
    EXPECT_EQ(GisGetLatLonHgtFromAxes(link, 1, 2, 3, "19座標系 I"), "");  // an empty reply is still a reply
    // A request without arguments still has the blank after its name, unlike a bare command such
    // as GISDESELECTALL.
    EXPECT_THAT(platform.commands,
                ElementsAre("GISGETLISTSIZE& EndPoints", "GISGETNUMSEL% ", "GISGETNUMWND% ",
                            "GISGETFLT#  2\x17 0\x17_viewScale#", "GISGETHOOK$ ",
                            "GISGETLATLONHGTFROMAXES$  1\x17 2\x17 3\x17" "19座標系 I"));
}

// The text carries a number fixed by the routine, the number passed in, the property's name and,
// when setting, the value. GisSetViewScale(link, 0, 2500) therefore sends 2, 0, _viewScale#, 2500,
// while the status and pen routines start with 0.
TEST_F(WrapperTest, PropertyRoutinesPassTheirSelectorAndName)
{
    platform.replies = {"42"};
    EXPECT_EQ(GisGetStatus(link, 7), 42);
    GisSetPen(link, 3, "red");
    GisSetViewScale(link, 0, 2500);
    EXPECT_THAT(platform.commands, ElementsAre("GISGETINT&  0\x17 7\x17_status&", "GISSETSTR  0\x17 3\x17_pen$\x17red",
                                               "GISSETFLT  2\x17 0\x17_viewScale#\x17 2500"));
}

TEST_F(WrapperTest, MeasureRouteAndPasteMeasuresThenPastes)
{
    platform.replies = {"123.5"};
    const double route[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(GisMeasureRouteAndPaste(link, route, "a", "c"), 123.5);
    // The two separators in a row enclose an empty argument that the routine adds itself, as it
    // does the closing -1; without it c would move up one place.
    EXPECT_THAT(platform.commands,
                ElementsAre("GISMEASUREROUTE#  1\x17 2\x17 3\x17 4\x17 5\x17 6\x17" "a\x17\x17" "c\x17-1", "GISPASTE"));
}

TEST_F(WrapperTest, SelectionRoutinesWorkThroughTheirList)
{
    // No list name is passed in: the routine fills its own list from the selection, groups from
    // it, and empties it last.
    GisGroupSelection(link);
    EXPECT_THAT(platform.commands, ElementsAre("GISCREATELISTFROMSELECTION *group_selection",
                                               "GISCREATEGROUPFROMITEMS *group_selection",
                                               "GISEMPTYLIST *group_selection"));
}

// The GIS side of a pick: "_TypeArg&" answers from `types` in order, "_ArgPos$" from `positions`.
class PickTest : public LinkedTest {
protected:
    // Replaces both queues, so a test can call it again for a new pick; the argument number is not
    // reset and goes on rising. The handler captures the fixture and reads the queues at the time
    // of a request.
    void Script(std::vector<std::string> types, std::vector<std::string> positions = {})
    {
        types_ = std::move(types);
        positions_ = std::move(positions);
        platform.replyFor = [this](const std::string& command) -> std::string {
            if (command.ends_with("_NumArg&"))
                return std::to_string(++argumentNumber_);
            if (command.ends_with("_TypeArg&"))
                return Next(types_);
            if (command.ends_with("_ArgPos$"))
                return Next(positions_);
            return "";
        };
    }

private:
    static std::string Next(std::vector<std::string>& queue)
    {
        if (queue.empty()) {
            // ADD_FAILURE records the failure without returning, where an ASSERT macro would not
            // compile in a function that returns a value. As a type, the "0" then ends the pick,
            // so a routine that asks too often stops instead of looping.
            ADD_FAILURE() << "the routine asked for more input than the script holds";
            return "0";
        }
        std::string front = queue.front();
        queue.erase(queue.begin());
        return front;
    }
    // A position is used up by a type 3 answer, so the second queue holds one entry per click, not
    // one per type.
    std::vector<std::string> types_, positions_;
    int argumentNumber_ = 0;
};

TEST_F(PickTest, WaitArgumentSendsTheSequenceAndReturnsTheType)
{
    Script({"3"});
    // 5 keeps the wait polling and 0 ends it, hence two GETARG messages, both with argument number
    // 1 from the script's first count.
    platform.pollAnswers = {5, 0};
    EXPECT_EQ(GisWaitArgument(link), 3);
    EXPECT_THAT(platform.commands, ElementsAre("GISGETINT&  2\x17 0\x17_NumArg&", "GISSWITCHCOMMAND AComGetArg",
                                               "GISGETINT&  2\x17 0\x17_TypeArg&"));
    EXPECT_THAT(platform.MessagesNamed("WM_GISLINK_RELEASE"), ElementsAre(Sent("WM_GISLINK_RELEASE", 0)));
    EXPECT_THAT(platform.MessagesNamed("WM_GISLINK_GETARG"),
                ElementsAre(Sent("WM_GISLINK_GETARG", 1), Sent("WM_GISLINK_GETARG", 1)));
    EXPECT_TRUE(platform.MessagesNamed("WM_GISLINK_TAKEOVER").empty());
}

TEST_F(PickTest, ArgumentNumberKeepsItsLowSixteenBits)
{
    // 65539 is 0x10003; its low sixteen bits are 3, and that is the number the poll carries.
    platform.replyFor = [](const std::string& command) { return command.ends_with("_NumArg&") ? "65539" : "0"; };
    GisWaitArgument(link);
    EXPECT_THAT(platform.MessagesNamed("WM_GISLINK_GETARG"), ElementsAre(Sent("WM_GISLINK_GETARG", 3)));
}

TEST_F(PickTest, GetPositionIgnoresKeysAndEmptyPositions)
{
    // Types 1 and 2 are passed over, the first 3 finds an empty position and is passed over as
    // well, and the second 3 brings the point.
    Script({"1", "2", "3", "3"}, {"", "10.5,-20.25,0"});
    const Pick pick = GisGetPosition(link);
    EXPECT_EQ(pick.outcome, PickOutcome::Click);
    // The extra parentheses keep the macro from splitting the braced point at its commas.
    EXPECT_EQ(pick.at, (geometry::MapPoint{10.5, -20.25, 0}));
}

TEST_F(PickTest, EscIsALostLinkOnlyWhenTheGisWindowIsGone)
{
    Script({"0"});
    EXPECT_EQ(GisGetPosition(link).outcome, PickOutcome::Esc);
    // Type 0 arrives the same way in both halves; the missing window is what turns Esc into a lost
    // link.
    platform.windowsByClass.clear();
    Script({"0"});
    const Pick lost = GisGetPosition(link);
    EXPECT_EQ(lost.outcome, PickOutcome::LinkLost);
    EXPECT_EQ(lost.at, geometry::MapPoint{});
}

TEST_F(PickTest, GetPositionOrKeyReturnsKeysAndSkipsOtherTypes)
{
    struct Row {
        std::vector<std::string> types;
        PickOutcome outcome;
    };
    // Enter and take-back end this pick, where GisGetPosition passes over them. In the last row 7
    // and -1 are skipped, and the 2 after them ends it.
    const Row rows[] = {{{"0"}, PickOutcome::Esc},
                        {{"1"}, PickOutcome::Enter},
                        {{"2"}, PickOutcome::TakeBack},
                        {{"7", "-1", "2"}, PickOutcome::TakeBack}};
    for (const Row& row : rows) {
        Script(row.types);
        const Pick pick = GisGetPositionOrKey(link);
        EXPECT_EQ(pick.outcome, row.outcome);
        EXPECT_EQ(pick.at, geometry::MapPoint{});
    }
    Script({"3", "3"}, {"", "1,2,3"});
    const Pick pick = GisGetPositionOrKey(link);
    EXPECT_EQ(pick.outcome, PickOutcome::Click);
    EXPECT_EQ(pick.at, (geometry::MapPoint{1, 2, 3}));
}

TEST(NotLinkedPick, EndsAsALostLink)
{
    // Built without the fixture, whose platform has a GIS window: here the connect finds none, and
    // the wait returns 0.
    testing_support::RecordingLinkPlatform platform;
    Link link(platform);
    GisLinkConnect(link, 1);
    EXPECT_EQ(GisWaitArgument(link), 0);
    EXPECT_EQ(GisGetPosition(link).outcome, PickOutcome::LinkLost);
    EXPECT_GT(platform.notLinkedBoxes, 0);
}

TEST_F(WrapperTest, BringToForegroundAsksThePlatform)
{
    // 42 differs from both windows of the fixture, so the check shows that the handle passed in is
    // the one raised.
    BringToForeground(link, 42);
    EXPECT_THAT(platform.foregroundWindows, ElementsAre(42u));
}

}  // namespace
}  // namespace gislink
