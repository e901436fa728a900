#pragma once
// The window the GIS knows the program by, as a native window: a hidden top-level window with one
// button, cmdListCaps. Its handle is the one advertised. The GIS clicks the button by sending or
// posting BM_CLICK to the button or to the window, or WM_COMMAND (BN_CLICKED) to the window; each
// click runs the callback, on the thread that made the window, while its messages are dispatched.

#include "gislink/link_platform.h"

#include <functional>
#include <string_view>

namespace winmsg {

class Win32LinkWindow {
public:
    static constexpr int kButtonId = 1;

    // Throws std::runtime_error when user32 refuses the window.
    explicit Win32LinkWindow(std::string_view caption, std::function<void()> onClick = {});
    ~Win32LinkWindow();
    Win32LinkWindow(const Win32LinkWindow&) = delete;
    Win32LinkWindow& operator=(const Win32LinkWindow&) = delete;

    void OnClick(std::function<void()> onClick);

    gislink::WindowHandle Window() const { return window_; }
    gislink::WindowHandle Button() const { return button_; }

private:
    struct Procedures;

    std::function<void()> onClick_;
    gislink::WindowHandle window_ = 0;
    gislink::WindowHandle button_ = 0;
};

}  // namespace winmsg
