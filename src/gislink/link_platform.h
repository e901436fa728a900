#pragma once
// The one seam between the link client and the world outside the process: windows, window
// messages, the GIS's atoms, the program's event loop, the two boxes the link shows, and the
// ANSI code page. Win32, the Linux socket layer and the in-process engine each implement it.

#include <cstdint>
#include <string>
#include <string_view>

namespace gislink {

// A window handle as it travels in lParam: 32 bits are significant on every platform.
using WindowHandle = std::uint32_t;
// A global atom number of the GIS's atom library.
using Atom = std::uint16_t;

class LinkPlatform {
public:
    virtual ~LinkPlatform() = default;

    // 0 when no window has that class and title.
    virtual WindowHandle FindWindowByClass(std::string_view className, std::string_view title) = 0;
    // Whether the window still exists: a request that got no reply tells a GIS that stopped from
    // one that is running but had no answer.
    virtual bool WindowExists(WindowHandle window) = 0;
    virtual std::uint32_t RegisterMessage(std::string_view name) = 0;
    // Synchronous: returns when the receiver has handled the message. 0 when it can't be delivered.
    virtual std::int32_t SendMessageTo(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                       std::int32_t lParam) = 0;

    // ansiText holds bytes in the ANSI code page, without the terminating NUL.
    virtual Atom AtomFromText(std::string_view ansiText) = 0;
    // Copies at most size bytes of the atom's text into buffer; returns the length copied.
    virtual std::int16_t TextFromAtom(Atom atom, char* buffer, std::int16_t size) = 0;

    // Lets the program's own pending window events run (paint, input), then returns.
    virtual void ProcessPendingEvents() = 0;
    // Between two polls of a pick the GIS answered "not yet": waits until the next poll is due,
    // waking early for the program's own input. A GIS that holds each poll's answer until the
    // user acts (sis) needs no wait, hence the default.
    virtual void WaitBeforeNextPoll() {}
    // The modal "not linked" box: text "No Gis session linked", OK, no icon, the application title.
    virtual void ShowNotLinkedBox() = 0;
    virtual void SetForegroundWindow(WindowHandle window) = 0;

    virtual std::string Utf8ToAnsi(std::string_view utf8) = 0;
    virtual std::string AnsiToUtf8(std::string_view ansi) = 0;
};

}  // namespace gislink
