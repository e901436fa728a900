#pragma once
// The link window on Windows: a native window of this process whose handle the GIS is given and
// whose cmdListCaps button the GIS clicks.

#include "shell/link_window_host.h"
#include "winmsg/win32_link_window.h"

#include <functional>
#include <memory>

class Win32LinkWindowHost : public shell::LinkWindowHost {
public:
    gislink::WindowHandle CreateLinkWindow(std::string_view caption) override;
    void OnClick(std::function<void()> click) override;

private:
    std::unique_ptr<winmsg::Win32LinkWindow> window_;
    std::function<void()> click_;
};
