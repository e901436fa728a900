/*
 * Carries a client's link messages straight into an engine in the same process, with no real
 * window or message queue between them. Text crosses as an atom: the client stores it with
 * AtomFromText and passes the number to SendMessageTo, which checks the window, turns the message
 * number into its position among the link messages and lets Dispatch call the engine. A reply
 * comes back as another atom for TextFromAtom to take. In the other direction, messages the engine
 * posts are queued until DeliverPostedMessages runs.
 */
#include "sis/engine/in_process_link_platform.h"

#include "codepage/cp932.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sis {
namespace {

constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;

// Drops the upper 16 bits, so 0x0001C005 gives atom 0xC005.
gislink::Atom LowWord(std::uint32_t value) { return static_cast<gislink::Atom>(value & 0xFFFF); }

}  // namespace

InProcessLinkPlatform::InProcessLinkPlatform(Engine& engine) : engine_(engine)
{
    // The link messages first, in their order, so that their numbers are the same every run.
    for (std::size_t i = 0; i < linkMessages_.size(); ++i)
        linkMessages_[i] = RegisterMessage(gislink::kLinkMessageNames[i]);
    // The hook captures this, so the destructor must clear it while the engine still exists. Each
    // message is kept twice: postedMessages is the lasting record, undelivered_ the queue that
    // delivery empties.
    engine_.SetPostMessageHook([this](WindowHandle window, std::uint32_t message) {
        postedMessages.push_back({window, message});
        undelivered_.push_back({window, message});
    });
}

InProcessLinkPlatform::~InProcessLinkPlatform() { engine_.SetPostMessageHook(nullptr); }

void InProcessLinkPlatform::DeliverPostedMessages()
{
    // The queue is emptied before any callback runs, so a message posted from inside a callback
    // waits for the next delivery and cannot disturb this loop. With no callback set, the queued
    // messages are dropped.
    const auto posted = std::exchange(undelivered_, {});
    if (onPostedMessage)
        for (const PostedMessage& message : posted)
            onPostedMessage(message);
}

gislink::WindowHandle InProcessLinkPlatform::FindWindowByClass(std::string_view className, std::string_view title)
{
    const bool match = gisRunning_ && className == engine_.LinkWindowClass() && title == gislink::kLinkWindowTitle;
    return match ? engine_.Settings().linkWindow : 0;
}

bool InProcessLinkPlatform::WindowExists(gislink::WindowHandle window)
{
    return gisRunning_ && window == engine_.Settings().linkWindow;
}

std::uint32_t InProcessLinkPlatform::RegisterMessage(std::string_view name)
{
    if (const auto it = registered_.find(name); it != registered_.end())
        return it->second;
    // Names are never taken out of the map, so its size gives an unused number: 0xC000 for the
    // first name, 0xC001 for the second.
    const auto number = kFirstRegisteredMessage + static_cast<std::uint32_t>(registered_.size());
    registered_.emplace(std::string(name), number);
    return number;
}

std::int32_t InProcessLinkPlatform::SendMessageTo(gislink::WindowHandle window, std::uint32_t message,
                                                  std::uint32_t wParam, std::int32_t lParam)
{
    // Zero is refused on its own, so it cannot match a link window setting that is itself 0.
    if (!gisRunning_ || window == 0 || window != engine_.Settings().linkWindow)
        return 0;
    const auto known = std::find(linkMessages_.begin(), linkMessages_.end(), message);
    if (known == linkMessages_.end())
        return 0;
    return Dispatch(static_cast<std::size_t>(known - linkMessages_.begin()), wParam, lParam);
}

std::optional<std::string> InProcessLinkPlatform::TakeCommand(std::uint32_t wParam)
{
    auto text = atoms_.Take(LowWord(wParam));  // the command atom is done with once handled
    if (!text)
        engine_.Log("no command text under atom " + std::to_string(LowWord(wParam)));
    return text;
}

std::int32_t InProcessLinkPlatform::Dispatch(std::size_t linkMessage, std::uint32_t wParam, std::int32_t lParam)
{
    const auto client = static_cast<WindowHandle>(lParam);
    switch (static_cast<gislink::LinkMessage>(linkMessage)) {
    case gislink::LinkMessage::Advertise: return engine_.Advertise(client);
    case gislink::LinkMessage::Execute: {
        const auto text = TakeCommand(wParam);
        return text && engine_.Execute(*text) ? 1 : 0;
    }
    case gislink::LinkMessage::Request: {
        const auto text = TakeCommand(wParam);
        return text ? atoms_.Add(engine_.Request(*text)) : 0;
    }
    case gislink::LinkMessage::TakeOver: return engine_.TakeOver(client);
    case gislink::LinkMessage::Release: engine_.Release(wParam); return 0;
    case gislink::LinkMessage::GetArg:
        // The user answers before the poll, so this same poll can already find the answer.
        if (user_)
            user_->AnswerPick(engine_);
        // The result is inverted: 0 when PollArgument returns true, 1 otherwise. The cast restores
        // the sign of the low word, so 0xFFFF is polled as -1.
        return engine_.PollArgument(static_cast<std::int16_t>(LowWord(wParam))) ? 0 : 1;
    }
    return 0;
}

gislink::Atom InProcessLinkPlatform::AtomFromText(std::string_view ansiText) { return atoms_.Add(ansiText); }

std::int16_t InProcessLinkPlatform::TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size)
{
    // The atom is taken before the size is looked at, so it is used up even when nothing can be
    // copied.
    const auto text = atoms_.Take(atom);
    if (!text || size <= 0)
        return 0;
    // Longer text is cut to the buffer's size and no terminating zero is written; the caller must
    // go by the returned length.
    const auto length = std::min<std::size_t>(text->size(), static_cast<std::size_t>(size));
    std::memcpy(buffer, text->data(), length);
    return static_cast<std::int16_t>(length);
}

void InProcessLinkPlatform::ProcessPendingEvents()
{
    ++pendingEventRuns;
    DeliverPostedMessages();
    if (onProcessPendingEvents)
        onProcessPendingEvents();
}

void InProcessLinkPlatform::ShowNotLinkedBox()
{
    ++notLinkedBoxes;
    if (onNotLinkedBox)
        onNotLinkedBox();
}

void InProcessLinkPlatform::SetForegroundWindow(gislink::WindowHandle window)
{
    foregroundWindows.push_back(window);
    if (onSetForeground)
        onSetForeground(window);
}

std::string InProcessLinkPlatform::Utf8ToAnsi(std::string_view utf8) { return codepage::Utf8ToCp932(utf8); }

std::string InProcessLinkPlatform::AnsiToUtf8(std::string_view ansi) { return codepage::Cp932ToUtf8(ansi); }

}  // namespace sis
