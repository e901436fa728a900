// The native link window: every way the GIS clicks cmdListCaps runs the callback once, both from
// this process and from the GIS's.

#include "test_gis_process.h"

#include "gislink/link.h"
#include "winmsg/win32_handle.h"
#include "winmsg/win32_link_platform.h"
#include "winmsg/win32_link_window.h"
#include "win32_link_window_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace wine_test {
namespace {

using winmsg::ToHwnd;

// Empties the calling thread's message queue and returns without waiting for more. The null window
// filter takes messages for every window of the thread, so one call serves both the link window
// and its button. A posted message reaches its window procedure only through such a dispatch,
// while one sent within the thread runs inside SendMessageA.
void DispatchQueued()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

enum class Target { Window, Button };
enum class Delivery { Sent, Posted };

// One way of clicking. The button's handle exists only once the test body has made its window, so
// the table holds the flag buttonInLParam and the body fills in the handle.
struct ClickCase {
    const char* name;
    Target target;
    UINT message;
    WPARAM wParam;
    bool buttonInLParam;
    Delivery delivery;
};

// googletest finds this by argument-dependent lookup and shows the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class Win32LinkWindowClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(Win32LinkWindowClickTest, RunsTheCallbackOnce)
{
    const ClickCase& c = GetParam();
    int clicks = 0;
    // The callback holds clicks by reference, so clicks is declared first and outlives the window.
    winmsg::Win32LinkWindow window("frmListCaps", [&] { ++clicks; });
    const HWND to = ToHwnd(c.target == Target::Window ? window.Window() : window.Button());
    const LPARAM lParam = c.buttonInLParam ? reinterpret_cast<LPARAM>(ToHwnd(window.Button())) : 0;
    if (c.delivery == Delivery::Sent) {
        SendMessageA(to, c.message, c.wParam, lParam);
    } else {
        // A failed post ends the test here, so it can't be mistaken for a click that was lost on
        // the way.
        ASSERT_TRUE(PostMessageA(to, c.message, c.wParam, lParam));
        EXPECT_EQ(clicks, 0) << "a posted click waits for the loop";
        DispatchQueued();
    }
    // Exactly one matters: a button given BM_CLICK notifies its parent with WM_COMMAND in turn,
    // and a click counted at both stages would give 2.
    EXPECT_EQ(clicks, 1);
}

// The low word carries the control's id and the high word the notification code. BN_CLICKED is 0,
// so this value equals kButtonId itself.
constexpr WPARAM kButtonClicked = MAKEWPARAM(winmsg::Win32LinkWindow::kButtonId, BN_CLICKED);

// The last case has id 0 and a null lParam yet still expects one run, so neither the id nor the
// button's handle may be required for a click.
INSTANTIATE_TEST_SUITE_P(
    Clicks, Win32LinkWindowClickTest,
    testing::Values(ClickCase{"BmClickSentToTheButton", Target::Button, BM_CLICK, 0, false, Delivery::Sent},
                    ClickCase{"BmClickPostedToTheButton", Target::Button, BM_CLICK, 0, false, Delivery::Posted},
                    ClickCase{"BmClickSentToTheWindow", Target::Window, BM_CLICK, 0, false, Delivery::Sent},
                    ClickCase{"BmClickPostedToTheWindow", Target::Window, BM_CLICK, 0, false, Delivery::Posted},
                    ClickCase{"CommandSentToTheWindow", Target::Window, WM_COMMAND, kButtonClicked, true, Delivery::Sent},
                    ClickCase{"CommandPostedToTheWindow", Target::Window, WM_COMMAND, kButtonClicked, true,
                              Delivery::Posted},
                    ClickCase{"CommandWithoutTheButtonsId", Target::Window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                              false, Delivery::Sent}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(Win32LinkWindow, ACommandThatIsNoClickRunsNothing)
{
    int clicks = 0;
    winmsg::Win32LinkWindow window("frmListCaps", [&] { ++clicks; });
    // The id and handle are those of a real click; only the high word differs, so the notification
    // code alone must hold the callback back.
    SendMessageA(ToHwnd(window.Window()), WM_COMMAND, MAKEWPARAM(winmsg::Win32LinkWindow::kButtonId, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(ToHwnd(window.Button())));
    EXPECT_EQ(clicks, 0);
}

TEST(Win32LinkWindow, TheCallbackCanBeSetAfterTheWindowIsMade)
{
    winmsg::Win32LinkWindow window("frmListCaps");
    SendMessageA(ToHwnd(window.Window()), BM_CLICK, 0, 0);  // no callback yet: nothing to run
    int clicks = 0;
    window.OnClick([&] { ++clicks; });
    SendMessageA(ToHwnd(window.Window()), BM_CLICK, 0, 0);
    // One, not two: the click that came before the callback was set is dropped, not kept for
    // later.
    EXPECT_EQ(clicks, 1);
}

TEST(Win32LinkWindow, TheGisPostsAClickToTheAdvertisedWindowAndItArrivesInTheEventTurns)
{
    winmsg::Win32LinkPlatform platform{{.explainNoAtomLibrary = [](const std::string&) {}}};
    gislink::Link link(platform);
    int clicks = 0;
    winmsg::Win32LinkWindow window("frmListCaps", [&] { ++clicks; });
    TestGisProcess gis({.clickOnAdvertise = wine_test::AdvertiseClick::Window});
    // Without a link no click would ever come, so the test stops here instead of waiting out the
    // deadline below.
    ASSERT_NE(gislink::GisLinkConnect(link, window.Window()), 0u);

    // The post crosses processes: it is in this thread's queue by the time the advertise returns,
    // but give it a moment all the same.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Turns the platform's own event processing rather than DispatchQueued, since that is the path
    // under test. If the deadline passes, clicks is still 0 and the check after the loop fails.
    while (clicks == 0 && std::chrono::steady_clock::now() < deadline) {
        platform.ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(clicks, 1);
    gis.Stop();
}

// As the shell's link window uses it: the window made with its caption, the click handed over after.
TEST(Win32LinkWindowHost, MakesTheCaptionedWindowAndRunsTheClickHandedToIt)
{
    Win32LinkWindowHost host;
    const gislink::WindowHandle window = host.CreateLinkWindow("ListCaps");
    ASSERT_NE(window, 0u);
    // Zero-filled, so the comparison reads a terminated, empty string if no caption is returned.
    char caption[32] = {};
    GetWindowTextA(ToHwnd(window), caption, sizeof caption);
    EXPECT_STREQ(caption, "ListCaps");

    int clicks = 0;
    host.OnClick([&] { ++clicks; });
    ASSERT_TRUE(PostMessageA(ToHwnd(window), BM_CLICK, 0, 0));
    DispatchQueued();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace wine_test
