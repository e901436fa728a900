/*
 * Carries the link client's calls over to one Endpoint and keeps a little state between them.
 * FindWindowByClass records the window it found, and both atom calls go through that window, so a
 * search must succeed before they do anything. Sends and atom calls report to NoteFailure, which
 * holds on to the first failure. What needs a toolkit goes to callbacks, and the constructor fills
 * in those left empty.
 */
#include "winmsg/socket_link_platform.h"

#include "codepage/cp932.h"

#include <cstdio>

namespace winmsg {

SocketLinkPlatform::SocketLinkPlatform(Endpoint& endpoint, Callbacks callbacks)
    : endpoint_(endpoint), callbacks_(std::move(callbacks))
{
    // Empty callbacks are replaced here so that the methods below can call them without a test;
    // calling an empty std::function throws.
    if (!callbacks_.processPendingEvents)
        callbacks_.processPendingEvents = [this] { endpoint_.Dispatch(); };
    if (!callbacks_.showNotLinkedBox)
        callbacks_.showNotLinkedBox = [] { std::fputs("SORV: No Gis session linked\n", stderr); };
    if (!callbacks_.setForegroundWindow)
        callbacks_.setForegroundWindow = [](gislink::WindowHandle) {};
}

gislink::WindowHandle SocketLinkPlatform::CreateOwnWindow(std::string_view className, std::string_view title,
                                                          Handler handler)
{
    return endpoint_.CreateWindow(className, title, std::move(handler));
}

void SocketLinkPlatform::DestroyOwnWindow(gislink::WindowHandle window) { endpoint_.DestroyWindow(window); }

bool SocketLinkPlatform::PostMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                       std::int32_t lParam)
{
    // NoteFailure is left out on purpose: the endpoint's last failure does not cover posts, so it
    // would still tell of an earlier call.
    return endpoint_.PostMessage(window, message, wParam, lParam);
}

gislink::WindowHandle SocketLinkPlatform::FindWindowByClass(std::string_view className, std::string_view title)
{
    const gislink::WindowHandle found = endpoint_.FindWindow(className, title);
    // A miss keeps the window found before: the link tries a second class after a miss.
    if (found != 0)
        atomHost_ = found;
    return found;
}

bool SocketLinkPlatform::WindowExists(gislink::WindowHandle window) { return endpoint_.WindowExists(window); }

std::uint32_t SocketLinkPlatform::RegisterMessage(std::string_view name)
{
    return endpoint_.RegisterWindowMessage(name);
}

std::int32_t SocketLinkPlatform::SendMessageTo(gislink::WindowHandle window, std::uint32_t message,
                                               std::uint32_t wParam, std::int32_t lParam)
{
    const std::int32_t result = endpoint_.SendMessage(window, message, wParam, lParam);
    // Has to come before any other send or atom call on the endpoint, since LastFailure() speaks
    // only of the latest one.
    NoteFailure();
    return result;
}

gislink::Atom SocketLinkPlatform::AtomFromText(std::string_view ansiText)
{
    if (atomHost_ == 0)
        return 0;
    const gislink::Atom atom = endpoint_.AtomFromText(atomHost_, ansiText);
    NoteFailure();
    return atom;
}

std::int16_t SocketLinkPlatform::TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size)
{
    // A negative size must be turned away before the cast below, which would make a huge buffer
    // length of -1.
    if (atomHost_ == 0 || size <= 0)
        return 0;
    const std::size_t length = endpoint_.TextFromAtom(atomHost_, atom, buffer, static_cast<std::size_t>(size));
    NoteFailure();
    // The endpoint copies at most size bytes, so the length is 32767 at the most and fits the
    // narrower type.
    return static_cast<std::int16_t>(length);
}

void SocketLinkPlatform::NoteFailure()
{
    // Once a failure is kept, neither a later failure nor a later success replaces it, so the root
    // of a chain of failed calls stays visible.
    if (firstFailure_ == CallFailure::None)
        firstFailure_ = endpoint_.LastFailure();
}

// With the default callback this dispatches the endpoint, so handlers of the program's own windows
// can run before it returns.
void SocketLinkPlatform::ProcessPendingEvents() { callbacks_.processPendingEvents(); }

void SocketLinkPlatform::ShowNotLinkedBox() { callbacks_.showNotLinkedBox(); }

void SocketLinkPlatform::SetForegroundWindow(gislink::WindowHandle window) { callbacks_.setForegroundWindow(window); }

std::string SocketLinkPlatform::Utf8ToAnsi(std::string_view utf8) { return codepage::Utf8ToCp932(utf8); }

std::string SocketLinkPlatform::AnsiToUtf8(std::string_view ansi) { return codepage::Cp932ToUtf8(ansi); }

}  // namespace winmsg
