#include "gislink/link.h"

#include <algorithm>

namespace gislink {
namespace {

Atom CommandAtom(const Link& link, std::string_view commandText)
{
    return link.Platform().AtomFromText(link.Platform().Utf8ToAnsi(commandText));
}

}  // namespace

std::int32_t SendLinkMessage(Link& link, LinkMessage message, std::uint32_t wParam)
{
    GisLinkState& state = link.state_;
    state.lastResult = link.platform_.SendMessageTo(state.gisWindow, state.Message(message), wParam,
                                                    static_cast<std::int32_t>(state.ownWindow));
    return state.lastResult;
}

WindowHandle GisLinkConnect(Link& link, WindowHandle ownWindow)
{
    LinkPlatform& platform = link.platform_;
    GisLinkState& state = link.state_;
    state.gisWindow = 0;
    for (const std::string_view className : kLinkWindowClasses) {
        state.gisWindow = platform.FindWindowByClass(className, kLinkWindowTitle);
        if (state.gisWindow != 0)
            break;
    }
    state.ownWindow = ownWindow;
    for (size_t i = 0; i < kLinkMessageNames.size(); ++i)
        state.messages[i] = platform.RegisterMessage(kLinkMessageNames[i]);
    // A message the platform could not register is no message: the GIS would never hear the
    // advertisement, and every command would go out as message 0. There is no link then.
    if (std::find(state.messages.begin(), state.messages.end(), 0u) != state.messages.end()) {
        state.gisWindow = 0;
        return 0;
    }
    SendLinkMessage(link, LinkMessage::Advertise, 0);
    return state.gisWindow;
}

void GisExecute(Link& link, std::string_view commandText)
{
    if (link.State().gisWindow == 0) {
        link.Platform().ShowNotLinkedBox();
        return;
    }
    SendLinkMessage(link, LinkMessage::Execute, CommandAtom(link, commandText));
}

Reply GisRequest(Link& link, std::string_view commandText)
{
    LinkPlatform& platform = link.platform_;
    if (link.state_.gisWindow == 0) {
        platform.ShowNotLinkedBox();
        return std::nullopt;
    }
    const std::int32_t result = SendLinkMessage(link, LinkMessage::Request, CommandAtom(link, commandText));
    // The reply atom is the low word, taken as a signed 16-bit number (bit 15 extends upward);
    // the atom library reads the same 16 bits either way.
    const auto replyAtom = static_cast<std::int16_t>(static_cast<std::uint16_t>(result & 0xFFFF));
    std::array<char, kReplyBufferSize>& buffer = link.state_.replyBuffer;
    std::int16_t length = platform.TextFromAtom(static_cast<Atom>(replyAtom), buffer.data(), kReplyBufferSize);
    // A length the buffer cannot hold is clamped to it, never trusted past its end.
    length = std::clamp<std::int16_t>(length, 0, kReplyBufferSize);
    // Cut on bytes, then decode: a double-byte character keeps both of its bytes.
    std::string text = platform.AnsiToUtf8(std::string_view(buffer.data(), static_cast<size_t>(length)));
    // No atom is 0: an answer of 0 in the low word brought no reply.
    if (replyAtom == 0)
        return std::nullopt;
    return text;
}

bool GisTakeOver(Link& link) { return SendLinkMessage(link, LinkMessage::TakeOver, 0) == 0; }

bool GisLinkWindowExists(const Link& link)
{
    return link.State().gisWindow != 0 && link.Platform().WindowExists(link.State().gisWindow);
}

void GisRelease(Link& link, ReleaseFlag flag)
{
    // Sign-extended as a 16-bit flag travels in wParam.
    SendLinkMessage(link, LinkMessage::Release,
         static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(flag))));
}

void GisPollArgument(Link& link, std::int16_t argumentNumber)
{
    const auto wParam = static_cast<std::uint32_t>(static_cast<std::int32_t>(argumentNumber));
    LinkPlatform& platform = link.Platform();
    for (;;) {
        platform.ProcessPendingEvents();
        if (SendLinkMessage(link, LinkMessage::GetArg, wParam) == 0)
            return;
        platform.WaitBeforeNextPoll();
    }
}

}  // namespace gislink
