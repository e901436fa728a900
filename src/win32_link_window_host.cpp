/*
 * Ties a native link window to a stored callback that is looked up at each click, so OnClick may
 * also come later.
 */
#include "win32_link_window_host.h"

gislink::WindowHandle Win32LinkWindowHost::CreateLinkWindow(std::string_view caption)
{
    window_ = std::make_unique<winmsg::Win32LinkWindow>(caption, [this] {
        if (click_)
            click_();
    });
    return window_->Window();
}

void Win32LinkWindowHost::OnClick(std::function<void()> click) { click_ = std::move(click); }
