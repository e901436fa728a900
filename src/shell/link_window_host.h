#pragma once
// The window the GIS knows this program by. Its handle is advertised to the GIS and travels with
// every link message; the GIS reaches the link window's button by posting a click (BM_CLICK) to
// it, after the advertise message and from its Applications menu. Each window-messaging layer
// provides the window; the link window only asks for it.

#include "gislink/link_platform.h"

#include <functional>
#include <string_view>

namespace shell {

class LinkWindowHost {
public:
    virtual ~LinkWindowHost() = default;

    // Makes the window, with that caption, and returns its handle.
    virtual gislink::WindowHandle CreateLinkWindow(std::string_view caption) = 0;
    // What runs each time a click is posted to that window.
    virtual void OnClick(std::function<void()> click) = 0;
};

}  // namespace shell
