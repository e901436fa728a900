/*
 * Turns messages arriving at the link window into engine calls and sends the results back as
 * return values or reply atoms. A poll for an argument that is still awaited can have its reply
 * deferred; it sits in the single held slot until user input settles it, Tick finds its time up,
 * or the server is destroyed. The log sink, the engine and the endpoint hold callbacks into this
 * object, which the destructor takes back.
 */
#include "sis/app/link_server.h"

#include "codepage/cp932.h"
#include "gislink/link.h"
#include "sis/engine/command_reader.h"
#include "winmsg/log.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace sis {

LinkServer::LinkServer(winmsg::Endpoint& endpoint, Engine& engine) : endpoint_(endpoint), engine_(engine)
{
    // What the socket layer refuses or drops belongs in the GIS's log.
    previousLinkLog_ = winmsg::SetLogSink([this](std::string_view line) { engine_.Log("link: " + std::string(line)); });
    for (size_t i = 0; i < messages_.size(); ++i) {
        messages_[i] = endpoint_.RegisterWindowMessage(gislink::kLinkMessageNames[i]);
        if (messages_[i] == 0) {
            // No destructor runs for an object whose constructor throws, so the sink, which
            // captures this object, is put back by hand.
            winmsg::SetLogSink(std::move(previousLinkLog_));
            throw std::runtime_error("the link message " + std::string(gislink::kLinkMessageNames[i]) +
                                     " could not be registered");
        }
    }
    window_ = endpoint_.CreateWindow(
        engine_.LinkWindowClass(), gislink::kLinkWindowTitle,
        [this](const winmsg::Message& m, winmsg::Delivery& d) { return Handle(m, d); }, winmsg::WindowRole::AtomHost);
    if (window_ == 0) {
        winmsg::SetLogSink(std::move(previousLinkLog_));
        throw std::runtime_error("the link window could not be created");
    }
    engine_.SetPostMessageHook([this](WindowHandle target, std::uint32_t message) {
        std::ostringstream what;
        what << "message 0x" << std::hex << std::uppercase << message << std::dec << " to window " << target;
        engine_.Log((endpoint_.PostMessage(target, message, 0, 0) ? "posted " : "could not post ") + what.str());
    });
    engine_.AddObserver(*this);
    endpoint_.KeepServing(kNextMessageWait);
}

LinkServer::~LinkServer()
{
    engine_.RemoveObserver(*this);
    engine_.SetPostMessageHook({});
    // A poll still held is answered before its window goes, with the 0 that otherwise says the
    // argument is there, not the 1 that says it is still awaited.
    if (held_)
        held_->reply.Answer(0);
    endpoint_.KeepServing({});
    endpoint_.DestroyWindow(window_);
    winmsg::SetLogSink(std::move(previousLinkLog_));
}

// The position among the registered names is the kind, so the order of Kind has to match that of
// the names: a match at index 2 is GetArg.
std::optional<LinkServer::Kind> LinkServer::KindOf(std::uint32_t message) const
{
    for (size_t i = 0; i < messages_.size(); ++i)
        if (messages_[i] == message)
            return static_cast<Kind>(i);
    return std::nullopt;
}

std::int32_t LinkServer::Handle(const winmsg::Message& message, winmsg::Delivery& delivery)
{
    const std::optional<Kind> kind = KindOf(message.message);
    if (!kind)
        return 0;
    winmsg::AtomTable& atoms = *delivery.Atoms();
    // The command atom is done with once its message is handled.
    const auto commandText = [&]() -> std::optional<std::string> {
        auto text = atoms.Take(static_cast<winmsg::Atom>(message.wParam & 0xFFFF));
        if (!text)
            engine_.Log("a command atom that is not in the table: " + std::to_string(message.wParam & 0xFFFF));
        else
            engine_.Log("> " + VisibleCommandText(codepage::Cp932ToUtf8(*text)));
        // The log got the text as UTF-8; the caller gets it as it came, in CP932.
        return text;
    };
    switch (*kind) {
    // The link's own steps are logged too: a client's start-up and its turns show in the log.
    case Kind::Advertise:
        engine_.Log("advertised by window " + std::to_string(static_cast<WindowHandle>(message.lParam)));
        return engine_.Advertise(static_cast<WindowHandle>(message.lParam));
    case Kind::TakeOver:
        engine_.Log("taken over by window " + std::to_string(static_cast<WindowHandle>(message.lParam)));
        return engine_.TakeOver(static_cast<WindowHandle>(message.lParam));
    case Kind::Release:
        // The log shows the low 16 bits as a signed number, 0xFFFF as -1, while the engine gets
        // the whole wParam.
        engine_.Log("released with " + std::to_string(static_cast<std::int16_t>(message.wParam)));
        engine_.Release(message.wParam);
        return 0;
    case Kind::Execute: {
        const auto text = commandText();
        return text && engine_.Execute(*text) ? 1 : 0;
    }
    case Kind::Request: {
        const auto text = commandText();
        if (!text)
            return 0;
        // An empty reply is still an atom: the client reads length 0 from it. A full table
        // answers 0, which no atom is: the client sees it got no reply.
        return delivery.AddReplyAtom(engine_.Request(*text));
    }
    case Kind::GetArg: {
        const auto argumentNumber = static_cast<std::int16_t>(message.wParam & 0xFFFF);
        if (engine_.PollArgument(argumentNumber))
            return 0;
        // A posted message has no sender waiting for a reply, and there is room to hold one poll,
        // so in these cases the client is told at once that the argument is still awaited.
        if (delivery.Posted() || held_)
            return 1;
        held_ = HeldPoll{delivery.Defer(), argumentNumber, std::chrono::steady_clock::now() + kPollHold};
        return 1;
    }
    }
    return 0;
}

void LinkServer::AnswerHeldPoll(std::int32_t result)
{
    if (!held_)
        return;
    // The slot is emptied before the answer goes out, so nothing that Answer sets off can find the
    // same poll and answer it twice.
    HeldPoll poll = std::move(*held_);
    held_.reset();
    poll.reply.Answer(result);
}

void LinkServer::UserInput()
{
    // Input that leaves the awaited argument open keeps the poll held, for Tick to end.
    if (held_ && engine_.PollArgument(held_->argumentNumber))
        AnswerHeldPoll(0);
}

void LinkServer::Tick()
{
    if (held_ && std::chrono::steady_clock::now() >= held_->due)
        AnswerHeldPoll(engine_.PollArgument(held_->argumentNumber) ? 0 : 1);
}

std::optional<std::chrono::milliseconds> LinkServer::TimeToNextTick() const
{
    if (!held_)
        return std::nullopt;
    // Rounded up: a loop told 0 ms in the hold's last millisecond would spin through it.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(held_->due - std::chrono::steady_clock::now());
    // With 0.2 ms left this gives 1; a hold already overdue gives 0, not a negative wait.
    return left.count() > 0 ? left : std::chrono::milliseconds{0};
}

}  // namespace sis
