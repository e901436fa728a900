#pragma once
// A real X screen for a test process: Xvfb on a display no one uses, with the openbox window
// manager, so that windows are framed, focused and kept from stealing the focus as on a desktop.
// Set up before any case (it must come before Qt's application), ended after the last one. The
// X programs and the windows are reached through xdotool.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace e2e {

class XSession : public ::testing::Environment {
public:
    // This process and the programs it starts from now on use the screen (DISPLAY, Qt's xcb
    // platform, and a settings folder of the session's own).
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path folder_;
    pid_t server_ = -1, windowManager_ = -1;
};

using XWindow = std::uint32_t;

// The window the window manager holds active (_NET_ACTIVE_WINDOW); 0 when there is none.
XWindow ActiveWindow();
// The first visible window whose title matches the pattern, waiting for it at most `timeout`;
// 0 when none came.
XWindow FindWindow(const std::string& titlePattern, std::chrono::milliseconds timeout = std::chrono::seconds(20));
// A press and release of the left button at that point of the window, as the user's hand makes it.
void ClickIn(XWindow window, int x, int y);
int WindowHeight(XWindow window);
// The X server time of the last user activity the window reports (_NET_WM_USER_TIME, on its
// user time window when it names one); 0 when it reports none.
std::uint32_t UserTime(XWindow window);
// Waits at most `timeout` for the window to be the active one.
bool WaitUntilActive(XWindow window, std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace e2e
