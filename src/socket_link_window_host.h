#pragma once
// The link window on the socket layer: a window of this process in the layer's directory,
// whose handle the GIS is given and to which it posts its click.

#include "shell/link_window_host.h"
#include "winmsg/socket_link_platform.h"

#include <functional>

class SocketLinkWindowHost : public shell::LinkWindowHost {
public:
    explicit SocketLinkWindowHost(winmsg::SocketLinkPlatform& platform) : platform_(platform) {}
    ~SocketLinkWindowHost() override;

    gislink::WindowHandle CreateLinkWindow(std::string_view caption) override;
    void OnClick(std::function<void()> click) override { click_ = std::move(click); }

private:
    winmsg::SocketLinkPlatform& platform_;
    gislink::WindowHandle window_ = 0;
    std::function<void()> click_;
};
