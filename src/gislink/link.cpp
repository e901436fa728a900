#include "gislink/link.h"

#include <algorithm>
#include <stdexcept>

namespace gislink {
namespace {

LinkPlatform* gPlatform = nullptr;
GisLinkState gLink;

LinkPlatform& Platform()
{
    if (gPlatform == nullptr)
        throw std::logic_error("no link platform installed");
    return *gPlatform;
}

std::int32_t Send(LinkMessage message, std::uint32_t wParam)
{
    gLink.lastResult = Platform().SendMessageTo(gLink.gisWindow, gLink.Message(message), wParam,
                                                static_cast<std::int32_t>(gLink.ownWindow));
    return gLink.lastResult;
}

Atom CommandAtom(std::string_view commandText)
{
    return Platform().AtomFromText(Platform().Utf8ToAnsi(commandText));
}

}  // namespace

void UseLinkPlatform(LinkPlatform& platform)
{
    gPlatform = &platform;
    gLink = GisLinkState{};
}

LinkPlatform& CurrentLinkPlatform() { return Platform(); }

const GisLinkState& LinkState() { return gLink; }

WindowHandle GisLinkConnect(WindowHandle ownWindow)
{
    LinkPlatform& platform = Platform();
    gLink.gisWindow = 0;
    for (const std::string_view className : kLinkWindowClasses) {
        gLink.gisWindow = platform.FindWindowByClass(className, kLinkWindowTitle);
        if (gLink.gisWindow != 0)
            break;
    }
    gLink.ownWindow = ownWindow;
    for (size_t i = 0; i < kLinkMessageNames.size(); ++i)
        gLink.messages[i] = platform.RegisterMessage(kLinkMessageNames[i]);
    // A message the platform could not register is no message: the GIS would never hear the
    // advertisement, and every command would go out as message 0. There is no link then.
    if (std::find(gLink.messages.begin(), gLink.messages.end(), 0u) != gLink.messages.end()) {
        gLink.gisWindow = 0;
        return 0;
    }
    Send(LinkMessage::Advertise, 0);
    return gLink.gisWindow;
}

void GisExecute(std::string_view commandText)
{
    if (gLink.gisWindow == 0) {
        Platform().ShowNotLinkedBox();
        return;
    }
    Send(LinkMessage::Execute, CommandAtom(commandText));
}

Reply GisRequest(std::string_view commandText)
{
    LinkPlatform& platform = Platform();
    if (gLink.gisWindow == 0) {
        platform.ShowNotLinkedBox();
        return std::nullopt;
    }
    const std::int32_t result = Send(LinkMessage::Request, CommandAtom(commandText));
    // The reply atom is the low word, taken as a signed 16-bit number (bit 15 extends upward);
    // the atom library reads the same 16 bits either way.
    const auto replyAtom = static_cast<std::int16_t>(static_cast<std::uint16_t>(result & 0xFFFF));
    std::int16_t length = platform.TextFromAtom(static_cast<Atom>(replyAtom), gLink.replyBuffer.data(), kReplyBufferSize);
    // A length the buffer cannot hold is clamped to it, never trusted past its end.
    length = std::clamp<std::int16_t>(length, 0, kReplyBufferSize);
    // Cut on bytes, then decode: a double-byte character keeps both of its bytes.
    std::string text = platform.AnsiToUtf8(std::string_view(gLink.replyBuffer.data(), static_cast<size_t>(length)));
    // No atom is 0: an answer of 0 in the low word brought no reply.
    if (replyAtom == 0)
        return std::nullopt;
    return text;
}

bool GisTakeOver() { return Send(LinkMessage::TakeOver, 0) == 0; }

bool GisLinkWindowExists() { return gLink.gisWindow != 0 && Platform().WindowExists(gLink.gisWindow); }

void GisRelease(ReleaseFlag flag)
{
    // Sign-extended as a 16-bit flag travels in wParam.
    Send(LinkMessage::Release, static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(flag))));
}

void GisPollArgument(std::int16_t argumentNumber)
{
    LinkPlatform& platform = Platform();
    const auto wParam = static_cast<std::uint32_t>(static_cast<std::int32_t>(argumentNumber));
    for (;;) {
        platform.ProcessPendingEvents();
        if (Send(LinkMessage::GetArg, wParam) == 0)
            return;
        platform.WaitBeforeNextPoll();
    }
}

}  // namespace gislink
