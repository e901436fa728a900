// The far side of the two-process tests: one atom host window, answering as peer_protocol.h says.

#include "winmsg/peer_protocol.h"

#include "winmsg/endpoint.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace winmsg;
using namespace winmsg::test;

// The flush matters because stdout is a pipe under the tests: a buffered "ready" would stay in
// this process while the test waits for it.
void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int Register(const std::vector<std::string>& names)
{
    Endpoint endpoint;
    for (const std::string& name : names)
        Say(name + " " + std::to_string(endpoint.RegisterWindowMessage(name)));
    Say("done");
    return 0;
}

// Doesn't return: the loop at the end runs until the process is killed, a handler exits, or an
// exception reaches main.
int Serve(const std::string& className, const std::string& title)
{
    Endpoint endpoint;
    Handle self = 0;
    std::int32_t recorded = 0;
    // These two outlive a single handler call, so that a reply put off in one turn can be given in
    // a later one. There is one slot, so a second deferral replaces the first.
    DeferredReply pending;
    Message deferred;

    // The handler captures self by reference because the handle is known only once CreateWindow
    // returns.
    self = endpoint.CreateWindow(
        className, title,
        [&](const Message& m, Delivery& delivery) -> std::int32_t {
            switch (m.message) {
            case kReturnWParam:
                return static_cast<std::int32_t>(m.wParam);
            case kReturnLParam:
                return m.lParam;
            case kRecord:
                recorded = static_cast<std::int32_t>(m.wParam);
                return 0;
            case kRecorded:
                return recorded;
            case kCallBack:
                // The 1 added shows that the nested answer came back through this handler: a note
                // answered with 41 makes the outer answer 42.
                return endpoint.SendMessage(static_cast<Handle>(m.lParam), kNote, m.wParam, 0) + 1;
            case kDeferred:
                // The message is copied because m is only a reference to the one being handled.
                // Posting kFinish to its own window lets this handler return before the nested
                // send starts.
                pending = delivery.Defer();
                deferred = m;
                endpoint.PostMessage(self, kFinish, 0, 0);
                return 0;
            case kFinish:
                pending.Answer(endpoint.SendMessage(static_cast<Handle>(deferred.lParam), kNote, deferred.wParam, 0) + 1);
                return 0;
            case kHoldDeferred:
                pending = delivery.Defer();
                Say("deferred");
                return 0;
            // _exit runs no destructors, so the sender loses its peer without the endpoint being
            // closed in order.
            case kDieUnanswered:
                ::_exit(0);
            case kPostBack:
                endpoint.PostMessage(static_cast<Handle>(m.lParam), m.wParam, 0, 0);
                return 1;
            case kEchoCommand: {
                // Take yields nothing for an atom that isn't in the table, and the answer is then
                // 0.
                const auto command = delivery.Atoms()->Take(static_cast<Atom>(m.wParam));
                return command ? delivery.Atoms()->Add(*command) : 0;
            }
            case kSendStream:
                // Counting starts at 1, so a wParam of 3 sends 1, 2, 3 and a wParam of 0 sends
                // nothing.
                for (std::uint32_t i = 1; i <= m.wParam; ++i)
                    if (endpoint.SendMessage(static_cast<Handle>(m.lParam), kNote, i, 0) == 0)
                        break;
                return 0;
            case kAtomCount:
                return static_cast<std::int32_t>(delivery.Atoms()->Size());
            default:
                return -1;
            }
        },
        WindowRole::AtomHost);
    Say("ready " + std::to_string(self) + " " + endpoint.Id());
    for (;;)
        endpoint.Wait(std::chrono::milliseconds(-1));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "serve")
            return Serve(args[1], args[2]);
        if (!args.empty() && args[0] == "register")
            return Register({args.begin() + 1, args.end()});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "winmsg_peer: %s\n", error.what());
        return 2;
    }
    std::fputs("usage: winmsg_peer serve CLASS TITLE | register NAME...\n", stderr);
    return 2;
}
