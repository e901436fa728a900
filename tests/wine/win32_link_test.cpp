// The link client over the Win32 platform, against the test GIS in a second process: user32's
// windows and registered messages, the atom library loaded by name, the ANSI code page 932.

#include "test_gis_process.h"

#include "gislink/argument_pick.h"
#include "gislink/commands.h"
#include "gislink/link.h"
#include "winmsg/win32_handle.h"
#include "winmsg/win32_link_platform.h"
#include "winmsg/win32_link_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wine_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using winmsg::ToWindowHandle;

class Win32LinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 932u) << "the ANSI code page must be 932: run through scripts/wine-run";
    }

    // The link as the program makes it: connected with its link window's handle.
    void Connect(const TestGisProcess& gis)
    {
        ASSERT_EQ(gislink::GisLinkConnect(link, ownWindow.Window()), ToWindowHandle(gis.Window()));
    }

    // Builds the arrival expected for a message that carries the link window's handle in lParam,
    // as advertise, poll, takeover and release do.
    Arrival Sent(std::string message, std::uint32_t wParam, std::string text = {}) const
    {
        return {std::move(message), wParam, static_cast<std::int32_t>(ownWindow.Window()), std::move(text)};
    }

    int notLinkedBoxes = 0;
    int eventTurns = 0;
    std::vector<std::string> explanations;
    winmsg::Win32LinkPlatform platform{{
        .showNotLinkedBox = [this] { ++notLinkedBoxes; },
        .explainNoAtomLibrary = [this](const std::string& reason) { explanations.push_back(reason); },
        .processPendingEvents = [this] { ++eventTurns; },
    }};
    gislink::Link link{platform};
    winmsg::Win32LinkWindow ownWindow{"frmListCaps"};
};

TEST_F(Win32LinkTest, ConnectFindsTheGisUnderTheSecondClassAndAdvertisesTheOwnWindow)
{
    TestGisProcess gis;
    Connect(gis);
    // ElementsAre also fixes the count, so connecting must send the advertise and nothing more.
    EXPECT_THAT(gis.Stop(), ElementsAre(Sent("WM_GISLINK_ADVERTISE", 0)));
    EXPECT_TRUE(explanations.empty());
}

TEST_F(Win32LinkTest, AJapanesePromptArrivesAsCp932Bytes)
{
    TestGisProcess gis;
    Connect(gis);
    gislink::GisExecute(link, "GISPROMPT 終点をクリックしてください．");

    const std::vector<Arrival> arrivals = gis.Stop();
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1].message, "WM_GISLINK_EXECUTE");
    EXPECT_NE(arrivals[1].wParam, 0u) << "the command's atom";
    EXPECT_EQ(arrivals[1].lParam, static_cast<std::int32_t>(ownWindow.Window()));
    EXPECT_EQ(arrivals[1].text, "GISPROMPT \x8f\x49\x93\x5f\x82\xf0\x83\x4e\x83\x8a\x83\x62\x83\x4e\x82\xb5\x82\xc4"
                                "\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x44");
}

// Replies in a row through the one reply buffer: each is cut at the length the atom library
// returns (never at a NUL, which it does not write) and decoded from code page 932 whole.
struct ReplyCase {
    const char* name;
    std::vector<std::string> cp932Replies;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReplyCase; failures then show the case name instead of raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class Win32ReplyTest : public Win32LinkTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(Win32ReplyTest, EachReplyIsItsOwnBytesDecoded)
{
    const ReplyCase& c = GetParam();
    TestGisProcess gis({.replies = c.cp932Replies});
    Connect(gis);
    std::vector<std::string> got;
    for (std::size_t i = 0; i < c.cp932Replies.size(); ++i) {
        const gislink::Reply reply = gislink::GisRequest(link, "GISGETLATLONHGTFROMAXES$ 19座標系 I");
        ASSERT_TRUE(reply) << i;
        got.push_back(*reply);
    }
    EXPECT_EQ(got, c.expected);

    const std::vector<Arrival> arrivals = gis.Stop();
    ASSERT_EQ(arrivals.size(), 1 + c.cp932Replies.size());
    EXPECT_EQ(arrivals[1].message, "WM_GISLINK_REQUEST");
    EXPECT_EQ(arrivals[1].text, "GISGETLATLONHGTFROMAXES$ 19\x8d\xc0\x95\x57\x8c\x6e I");
}

// The first case puts 20 bytes in the buffer and then 8, so a reply not cut at its length would
// drag 12 old bytes along. Its second reply also has trail bytes in the ASCII range (4F, 70, 5F),
// which decoding byte by byte would turn into letters.
INSTANTIATE_TEST_SUITE_P(
    Replies, Win32ReplyTest,
    testing::Values(
        ReplyCase{"DoubleByteAfterALongerOne",
                  {"\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\x82\x55\x82\x56\x82\x57\x82\x58\x82\x4f",
                   "\x8e\x4f\x8a\x70\x93\x5f,2"},
                  {"１２３４５６７８９０", "三角点,2"}},
        ReplyCase{"EmptyAfterALongerOne", {"\x93\x8c\x8b\x9e,36.1", ""}, {"東京,36.1", ""}},
        ReplyCase{"HalfWidthKatakanaAndAscii", {"\xd2\xd9\xb6\xc4\xd9 36.1,140.08,0"}, {"ﾒﾙｶﾄﾙ 36.1,140.08,0"}}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(Win32LinkTest, ARefusedTakeOverReadsFalseAndTheConversionStillRuns)
{
    TestGisProcess gis({.replies = {"36.103774791472,140.087855042173,0"}, .takeOverAnswer = 1});
    Connect(gis);

    EXPECT_FALSE(gislink::GisTakeOver(link));
    EXPECT_EQ(gislink::GisGetLatLonHgtFromAxes(link, 22916.2436, 11543.6883, 0, "19座標系 I"),
              "36.103774791472,140.087855042173,0");
    gislink::GisRelease(link, static_cast<gislink::ReleaseFlag>(-1));

    const std::vector<Arrival> arrivals = gis.Stop();
    ASSERT_EQ(arrivals.size(), 4u);
    EXPECT_EQ(arrivals[1], Sent("WM_GISLINK_TAKEOVER", 0));
    EXPECT_EQ(arrivals[2].message, "WM_GISLINK_REQUEST");
    EXPECT_EQ(arrivals[3], Sent("WM_GISLINK_RELEASE", 0xFFFFFFFFu)) << "the flag travels sign-extended";
}

TEST_F(Win32LinkTest, AnAcceptedTakeOverReadsTrue)
{
    TestGisProcess gis;
    Connect(gis);
    EXPECT_TRUE(gislink::GisTakeOver(link));
}

// What tells a GIS that stopped from one that had no answer: its link window is gone.
TEST_F(Win32LinkTest, TheGisLinkWindowExistsOnlyWhileTheGisRuns)
{
    TestGisProcess gis;
    Connect(gis);
    EXPECT_TRUE(gislink::GisLinkWindowExists(link));
    gis.Stop();
    EXPECT_FALSE(gislink::GisLinkWindowExists(link));
}

TEST_F(Win32LinkTest, ThePollEndsOnTheFirstZeroAndLetsEventsRunBeforeEachPoll)
{
    TestGisProcess gis({.pollAnswers = {2, 1, 0, 5}});
    Connect(gis);
    gislink::GisPollArgument(link, 3);

    EXPECT_EQ(eventTurns, 3);
    EXPECT_THAT(gis.Stop(), ElementsAre(Sent("WM_GISLINK_ADVERTISE", 0), Sent("WM_GISLINK_GETARG", 3),
                                        Sent("WM_GISLINK_GETARG", 3), Sent("WM_GISLINK_GETARG", 3)));
}

// A GIS on Windows answers every poll at once: while its user thinks, the poll rests between
// polls instead of sending thousands a second, and still sees the click.
TEST_F(Win32LinkTest, APickWaitingForAThinkingUserRestsBetweenPolls)
{
    constexpr std::int64_t kThink = 400;
    TestGisProcess gis({.picks = {"click 1 2 0"}, .thinkMilliseconds = kThink});
    Connect(gis);
    const gislink::Pick pick = gislink::GisGetPosition(link);
    EXPECT_EQ(pick.outcome, gislink::PickOutcome::Click);

    std::int64_t polls = -1;
    for (const Arrival& arrival : gis.Stop())
        if (arrival.message == "THOUGHT")
            polls = arrival.wParam;
    const std::int64_t atMost = kThink / gislink::PollPace::kActiveRest.count() + 2;
    EXPECT_GE(polls, 1);
    EXPECT_LE(polls, atMost) << "the poll spins";
}

// The rest follows the user's hand, which the test GIS's user moves through the system's input:
// left alone, the poll slows down after a moment; moving all the while, it keeps the short rest
// (a click then comes at any time). Either way the click ends the pick.
struct HandCase {
    const char* name;
    std::int64_t movingMilliseconds;
    std::int64_t atLeast;
    std::int64_t atMost;
};

void PrintTo(const HandCase& c, std::ostream* out) { *out << c.name; }

constexpr std::int64_t kHandThink = 1500;
constexpr std::int64_t kActiveRest = gislink::PollPace::kActiveRest.count();
constexpr std::int64_t kIdleRest = gislink::PollPace::kIdleRest.count();
constexpr std::int64_t kSpan = gislink::PollPace::kActiveSpan.count();

class Win32PollPaceTest : public Win32LinkTest, public testing::WithParamInterface<HandCase> {};

TEST_P(Win32PollPaceTest, ThePollsFollowTheUsersHand)
{
    const HandCase& c = GetParam();
    TestGisProcess gis({.picks = {"click 1 2 0"}, .thinkMilliseconds = kHandThink, .movingMilliseconds = c.movingMilliseconds});
    Connect(gis);
    EXPECT_EQ(gislink::GisGetPosition(link).outcome, gislink::PickOutcome::Click);

    std::int64_t polls = -1;
    for (const Arrival& arrival : gis.Stop())
        if (arrival.message == "THOUGHT")
            polls = arrival.wParam;
    EXPECT_GE(polls, c.atLeast) << "the poll rests long while the user moves the mouse";
    EXPECT_LE(polls, c.atMost) << "the poll rests briefly while nobody touches anything";
}

INSTANTIATE_TEST_SUITE_P(
    Hands, Win32PollPaceTest,
    testing::Values(
        // Short rests for the span after the touch at the pick's start, long ones after it.
        HandCase{"LeftAlone", 0, 1, kSpan / kActiveRest + (kHandThink - kSpan) / kIdleRest + 3},
        // Three times what resting long all the while would give, and no more than resting briefly.
        HandCase{"MovingAllTheWhile", kHandThink, 3 * kHandThink / kIdleRest, kHandThink / kActiveRest + 2}),
    [](const testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

TEST_F(Win32LinkTest, WithoutAGisWindowConnectGivesZeroAndExecuteShowsTheNotLinkedBox)
{
    ASSERT_EQ(FindWindowA(kGisWindowClass, "GIS Link"), nullptr) << "another GIS is running";
    EXPECT_EQ(gislink::GisLinkConnect(link, ownWindow.Window()), 0u);
    gislink::GisExecute(link, "GISREDRAW  0");
    EXPECT_EQ(notLinkedBoxes, 1);
    EXPECT_EQ(gislink::GisRequest(link, "GISGETHOOK$ "), std::nullopt);
    EXPECT_EQ(notLinkedBoxes, 2);
    EXPECT_TRUE(explanations.empty()) << "the atom library is there";
}

// Without a usable atom library the link behaves as not linked, even with the GIS running, and
// says why once.
struct MissingLibraryCase {
    const char* name;
    const char* library;
    const char* reasonNames;
};

void PrintTo(const MissingLibraryCase& c, std::ostream* out) { *out << c.name; }

// Not built on Win32LinkTest, because each case needs a platform made with its own library name.
// The texts sent are plain ASCII, so the code page is not checked.
class Win32MissingAtomLibraryTest : public testing::TestWithParam<MissingLibraryCase> {};

TEST_P(Win32MissingAtomLibraryTest, TheLinkIsNotLinkedAndSaysWhyOnce)
{
    const MissingLibraryCase& c = GetParam();
    int notLinkedBoxes = 0;
    std::vector<std::string> explanations;
    winmsg::Win32LinkPlatform platform({
        .atomLibrary = c.library,
        .showNotLinkedBox = [&] { ++notLinkedBoxes; },
        .explainNoAtomLibrary = [&](const std::string& reason) { explanations.push_back(reason); },
    });
    gislink::Link link(platform);
    EXPECT_FALSE(platform.AtomLibraryLoaded());

    TestGisProcess gis;
    EXPECT_EQ(gislink::GisLinkConnect(link, 0x2A), 0u);
    gislink::GisExecute(link, "GISREDRAW  0");
    EXPECT_EQ(gislink::GisLinkConnect(link, 0x2A), 0u);

    EXPECT_EQ(notLinkedBoxes, 1);
    ASSERT_EQ(explanations.size(), 1u);
    EXPECT_THAT(explanations[0], HasSubstr(c.library));
    EXPECT_THAT(explanations[0], HasSubstr(c.reasonNames));
    EXPECT_TRUE(gis.Stop().empty());
}

// The first library cannot be loaded at all. The second, a Windows system library, does load but
// lacks the entry points, so the explanation has to name a missing function.
INSTANTIATE_TEST_SUITE_P(AtomLibraries, Win32MissingAtomLibraryTest,
                         testing::Values(MissingLibraryCase{"Absent", "NOSUCHGL.DLL", "could not be loaded"},
                                         MissingLibraryCase{"WithoutTheEntries", "version.dll", "AtomFromText"}),
                         [](const testing::TestParamInfo<MissingLibraryCase>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // within the suite and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace wine_test
