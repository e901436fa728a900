// A GIS that stops answering (its thread suspended: stopped, not ended) while the link waits on
// it, over the Win32 platform against the test GIS in a second process.

#include "test_gis_process.h"

#include "gislink/argument_pick.h"
#include "gislink/commands.h"
#include "gislink/link.h"
#include "winmsg/win32_handle.h"
#include "winmsg/win32_link_platform.h"
#include "winmsg/win32_link_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>

namespace wine_test {
namespace {

using namespace std::chrono_literals;

TEST(Win32SilentGis, AStoppedGisIsAskedAboutAndTheStepGivenUpEndsAsEscAndAsksNoMore)
{
    GisScript script;
    script.picks = {"click 1 2 3"};
    script.replies = {"again"};
    TestGisProcess gis(script);
    winmsg::Win32LinkPlatform platform;
    std::deque<bool> answers{true, false};  // wait on once, then give up
    int asked = 0;
    platform.AskWhenSilent(200ms, [&] {
        ++asked;
        const bool waitOn = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return waitOn;
    });
    gislink::Link link{platform};
    winmsg::Win32LinkWindow ownWindow{"frmListCaps"};
    ASSERT_EQ(gislink::GisLinkConnect(link, ownWindow.Window()), winmsg::ToWindowHandle(gis.Window()));

    ASSERT_NE(SuspendThread(gis.Thread()), static_cast<DWORD>(-1));
    const gislink::Pick pick = gislink::GisGetPosition(link);
    EXPECT_EQ(pick.outcome, gislink::PickOutcome::Esc) << "the step ends as after Esc";
    EXPECT_EQ(asked, 2) << "asked, waited on, asked again and given up";

    // Still stopped: the next call fails at once and asks nothing.
    EXPECT_EQ(gislink::GisGetStr(link, 2, 0, "Nothing$").value_or(""), "");
    EXPECT_EQ(asked, 2);

    // Once the GIS answers the message it was left with, calls go to it again.
    ASSERT_NE(ResumeThread(gis.Thread()), static_cast<DWORD>(-1));
    gislink::Reply again;
    for (int turn = 0; turn < 500 && again.value_or("") != "again"; ++turn) {
        platform.ProcessPendingEvents();
        again = gislink::GisGetStr(link, 2, 0, "Again$");
        Sleep(10);
    }
    EXPECT_EQ(again.value_or(""), "again");
    EXPECT_EQ(asked, 2);

    // The GIS heard the call it stopped in, and nothing of the step after it was given up.
    const std::vector<Arrival> arrivals = gis.Stop();
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0].message, "WM_GISLINK_ADVERTISE");
    EXPECT_EQ(arrivals[1].message, "WM_GISLINK_REQUEST");
    EXPECT_THAT(arrivals[1].text, testing::EndsWith("_NumArg&"));
    EXPECT_EQ(arrivals[2].message, "WM_GISLINK_REQUEST");
    EXPECT_THAT(arrivals[2].text, testing::EndsWith("Again$"));
}

// The GIS ended while a call waits on it (killed while stopped): the wait sees its window gone
// and ends, and the pick reads as the link lost, as with a GIS killed while it answers.
TEST(Win32SilentGis, AGisEndedWhileACallWaitsOnItEndsTheWaitAsTheLinkLost)
{
    GisScript script;
    script.picks = {"click 1 2 3"};
    TestGisProcess gis(script);
    winmsg::Win32LinkPlatform platform;
    int asked = 0;
    platform.AskWhenSilent(200ms, [&] {
        ++asked;
        TerminateProcess(gis.Process(), 9);
        WaitForSingleObject(gis.Process(), 10000);
        return true;  // wait on: the answer can now never come
    });
    gislink::Link link{platform};
    winmsg::Win32LinkWindow ownWindow{"frmListCaps"};
    ASSERT_EQ(gislink::GisLinkConnect(link, ownWindow.Window()), winmsg::ToWindowHandle(gis.Window()));

    ASSERT_NE(SuspendThread(gis.Thread()), static_cast<DWORD>(-1));
    EXPECT_EQ(gislink::GisGetPosition(link).outcome, gislink::PickOutcome::LinkLost);
    EXPECT_EQ(asked, 1);
}

// With a patience, a GIS that answers is never asked about and every answer comes back.
TEST(Win32SilentGis, APatientPlatformCarriesEveryAnswerOfARunningGis)
{
    GisScript script;
    script.replies = {"one", "two"};
    script.pollAnswers = {1, 1, 0};
    TestGisProcess gis(script);
    winmsg::Win32LinkPlatform platform;
    int asked = 0;
    platform.AskWhenSilent(10s, [&] { return ++asked, true; });
    gislink::Link link{platform};
    winmsg::Win32LinkWindow ownWindow{"frmListCaps"};
    ASSERT_EQ(gislink::GisLinkConnect(link, ownWindow.Window()), winmsg::ToWindowHandle(gis.Window()));

    EXPECT_EQ(gislink::GisGetStr(link, 2, 0, "One$").value_or(""), "one");
    gislink::GisPollArgument(link, 1);
    EXPECT_EQ(gislink::GisGetStr(link, 2, 0, "Two$").value_or(""), "two");
    EXPECT_EQ(asked, 0);
    const std::vector<Arrival> arrivals = gis.Stop();
    EXPECT_EQ(std::count_if(arrivals.begin(), arrivals.end(),
                            [](const Arrival& a) { return a.message == "WM_GISLINK_GETARG"; }),
              3);
}

}  // namespace
}  // namespace wine_test
