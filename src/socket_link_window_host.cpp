/*
 * Creates the link window through the socket platform, turns its click message into the stored
 * callback and destroys the window with the host.
 */
#include "socket_link_window_host.h"

#include "winmsg/endpoint.h"

namespace {

constexpr std::string_view kWindowClass = "SorvantaLinkWindow";

}  // namespace

SocketLinkWindowHost::~SocketLinkWindowHost()
{
    if (window_ != 0)
        platform_.DestroyOwnWindow(window_);
}

gislink::WindowHandle SocketLinkWindowHost::CreateLinkWindow(std::string_view caption)
{
    window_ = platform_.CreateOwnWindow(kWindowClass, caption,
                                        [this](const winmsg::Message& message, winmsg::Delivery&) -> std::int32_t {
                                            // Looked up at each message, so OnClick may be called
                                            // before or after the window is made.
                                            if (message.message == winmsg::kBmClick && click_)
                                                click_();
                                            return 0;
                                        });
    return window_;
}
