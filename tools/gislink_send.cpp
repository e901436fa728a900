// gislink-send: one command to the running GIS, its reply on standard output.

#include "gislink/commands.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"
#include "send_arguments.h"
#include "winmsg/endpoint.h"
#include "winmsg/socket_link_platform.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Why a call to the GIS failed, for standard error.
std::string Reason(winmsg::CallFailure failure)
{
    // There is no default case, so a compiler that checks switches can point out a new enumerator
    // left without a text. None gives an empty string; Send asks for a reason only after ruling
    // None out.
    switch (failure) {
    case winmsg::CallFailure::None: break;
    case winmsg::CallFailure::NoWindow: return "the GIS ended during the call (its window is gone)";
    case winmsg::CallFailure::Refused: return "the GIS refused the connection";
    case winmsg::CallFailure::PeerGone: return "the GIS ended or dropped the link during the call";
    case winmsg::CallFailure::NotAtomHost: return "the window titled \"GIS Link\" keeps no atoms";
    case winmsg::CallFailure::TableFull: return "the GIS's atom table is full: the command was not passed";
    case winmsg::CallFailure::TooLarge: return "the command text is longer than the link carries (1 MiB)";
    case winmsg::CallFailure::NoAtom:
        return "the GIS gave no reply (its atom table is full, or the reply was not read in time)";
    case winmsg::CallFailure::NoAnswer: return "the GIS gave no answer and the wait for it was given up";
    }
    return {};
}

// Links to the GIS, passes the one command and returns the exit status: 0 when it went through, 1
// with a line on standard error when not. Exceptions are left to main, which also turns them into
// 1.
int Send(const tools::SendInvocation& invocation)
{
    // The endpoint and the flag are declared before the platform, which is built on the one and
    // whose callback refers to the other. Destruction runs in reverse order, so both outlive it.
    winmsg::Endpoint endpoint;
    bool notLinked = false;
    winmsg::SocketLinkPlatform platform(endpoint, {.processPendingEvents = {},
                                                   .showNotLinkedBox = [&notLinked] { notLinked = true; },
                                                   .setForegroundWindow = {}});
    gislink::Link link(platform);
    const gislink::WindowHandle own = platform.CreateOwnWindow(
        "GisLinkSend", "gislink-send", [](const winmsg::Message&, winmsg::Delivery&) { return 0; });

    if (gislink::GisLinkConnect(link, own) == 0) {
        std::cerr << "gislink-send: no GIS is running (no window titled \"GIS Link\" was found)\n";
        return 1;
    }
    // An id of 0 stands for a message that was not registered, and a single one is enough to stop
    // before the command is sent.
    if (std::ranges::find(link.State().messages, 0u) != link.State().messages.end()) {
        std::cerr << "gislink-send: the link messages could not be registered\n";
        return 1;
    }
    gislink::Reply reply;
    {
        // The inner block ends the life of held before the window is destroyed and the outcome
        // judged.
        const gislink::TakenOver held(link);
        if (invocation.reply == gislink::ReplyKind::None)
            gislink::GisExecute(link, invocation.commandText);
        else
            reply = gislink::GisRequest(link, invocation.commandText);
    }
    platform.DestroyOwnWindow(own);
    // Asked before notLinked, because a failure names its cause while the flag yields only the
    // general message.
    if (const auto failure = platform.FirstFailure(); failure != winmsg::CallFailure::None) {
        std::cerr << "gislink-send: " << Reason(failure) << '\n';
        return 1;
    }
    if (notLinked) {
        std::cerr << "gislink-send: the GIS link was lost\n";
        return 1;
    }
    // A request that came back without a reply is formatted as empty text, so a line is still
    // printed.
    if (invocation.reply != gislink::ReplyKind::None)
        std::cout << tools::FormatReply(invocation.reply, reply.value_or("")) << '\n';
    return 0;
}

// Whether a GIS serves its link window, without linking to it (nothing is advertised).
int Probe()
{
    // An exception is reported but otherwise counts as finding no window: both end in status 1.
    try {
        winmsg::Endpoint endpoint;
        for (const std::string_view className : gislink::kLinkWindowClasses)
            if (endpoint.FindWindow(className, gislink::kLinkWindowTitle) != 0)
                return 0;
    } catch (const std::exception& e) {
        std::cerr << "gislink-send: " << e.what() << '\n';
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << tools::kSendUsage;
        return 0;
    }
    // Recognised only as the sole argument; beside others it goes to ParseSendArguments with the
    // rest.
    if (arguments.size() == 1 && arguments[0] == "--probe")
        return Probe();
    const auto parsed = tools::ParseSendArguments(arguments);
    if (const auto* error = std::get_if<tools::UsageError>(&parsed)) {
        std::cerr << "gislink-send: " << error->message << "\n" << tools::kSendUsage;
        return 2;
    }
    try {
        // With UsageError ruled out, the variant holds the invocation.
        return Send(std::get<tools::SendInvocation>(parsed));
    } catch (const std::exception& e) {
        std::cerr << "gislink-send: " << e.what() << '\n';
        return 1;
    }
}
