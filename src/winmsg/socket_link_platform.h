#pragma once
// The link client's platform on Linux: windows, messages and atoms over the socket layer, the
// ANSI code page as CP932. What needs a windowing toolkit (the program's own events, the "not
// linked" box, bringing a window forward) comes from callbacks the Qt layer supplies.

#include "gislink/link_platform.h"
#include "winmsg/endpoint.h"

#include <chrono>
#include <functional>

namespace winmsg {

class SocketLinkPlatform final : public gislink::LinkPlatform {
public:
    struct Callbacks {
        std::function<void()> processPendingEvents;  // default: dispatch the endpoint's messages
        std::function<void()> showNotLinkedBox;      // default: the text on standard error
        std::function<void(gislink::WindowHandle)> setForegroundWindow;  // default: nothing
    };

    explicit SocketLinkPlatform(Endpoint& endpoint, Callbacks callbacks = {});

    // A GIS silent for `patience` while the program waits on it (stopped, not ended) is asked
    // about: `waitOn` true waits on, false gives the call up (Endpoint::SetPatience). Not called:
    // no limit.
    void AskWhenSilent(std::chrono::milliseconds patience, std::function<bool()> waitOn)
    {
        endpoint_.SetPatience(patience, std::move(waitOn));
    }

    // The program's own windows (the hidden link window whose handle goes out as lParam).
    gislink::WindowHandle CreateOwnWindow(std::string_view className, std::string_view title, Handler handler);
    void DestroyOwnWindow(gislink::WindowHandle window);
    // For messages that must not wait, such as a BM_CLICK to a window.
    bool PostMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam, std::int32_t lParam);

    // The last window found is taken for the GIS's link window: its atom table serves the atoms.
    gislink::WindowHandle FindWindowByClass(std::string_view className, std::string_view title) override;
    bool WindowExists(gislink::WindowHandle window) override;
    std::uint32_t RegisterMessage(std::string_view name) override;
    std::int32_t SendMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) override;

    // 0 until a window has been found.
    gislink::Atom AtomFromText(std::string_view ansiText) override;
    std::int16_t TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size) override;

    void ProcessPendingEvents() override;
    void ShowNotLinkedBox() override;
    void SetForegroundWindow(gislink::WindowHandle window) override;

    std::string Utf8ToAnsi(std::string_view utf8) override;
    std::string AnsiToUtf8(std::string_view ansi) override;

    // The first call to another process that failed since the platform was made; None when
    // every one was answered.
    CallFailure FirstFailure() const { return firstFailure_; }

private:
    void NoteFailure();

    Endpoint& endpoint_;
    Callbacks callbacks_;
    gislink::WindowHandle atomHost_ = 0;
    CallFailure firstFailure_ = CallFailure::None;
};

}  // namespace winmsg
