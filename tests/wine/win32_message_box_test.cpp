// The real "not linked" box, MessageBoxA, read and closed from a second thread as a user would:
// the other tests hand the platform a recorder instead, since a box waits for its OK.

#include "winmsg/win32_link_platform.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace wine_test {
namespace {

struct SeenBox {
    std::vector<std::string> texts;    // the static controls'
    std::vector<std::string> buttons;  // the buttons' captions
    bool hasIcon = false;
};

std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM into)
{
    auto& seen = *reinterpret_cast<SeenBox*>(into);
    const std::string type = ClassOf(child);
    if (_stricmp(type.c_str(), "Button") == 0) {
        seen.buttons.push_back(TextOf(child));
    } else if (_stricmp(type.c_str(), "Static") == 0) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            seen.hasIcon |= SendMessageA(child, STM_GETICON, 0, 0) != 0;
        else if (!TextOf(child).empty())
            seen.texts.push_back(TextOf(child));
    }
    return TRUE;
}

TEST(Win32NotLinkedBox, IsAMessageBoxWithTheTextOkAndNoIconUnderTheApplicationTitle)
{
    winmsg::Win32LinkPlatform platform{{.applicationTitle = "SORV", .explainNoAtomLibrary = [](const std::string&) {}}};
    SeenBox seen;
    std::atomic<bool> found = false;
    std::thread user([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const HWND box = FindWindowA("#32770", "SORV")) {
                EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&seen));
                found = true;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Nobody to close the box: the test's time limit ends it.
    });
    platform.ShowNotLinkedBox();
    user.join();

    ASSERT_TRUE(found);
    EXPECT_THAT(seen.texts, testing::ElementsAre("No Gis session linked"));
    EXPECT_THAT(seen.buttons, testing::ElementsAre("OK"));
    EXPECT_FALSE(seen.hasIcon);
}

}  // namespace
}  // namespace wine_test
