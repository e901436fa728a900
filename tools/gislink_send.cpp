// gislink-send: one command to the running GIS, its reply on standard output.

#include "gislink/commands.h"
#include "gislink/link.h"
#include "send_arguments.h"
#include "winmsg/endpoint.h"
#include "winmsg/socket_link_platform.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Send(const tools::SendInvocation& invocation)
{
    winmsg::Endpoint endpoint;
    bool notLinked = false;
    winmsg::SocketLinkPlatform platform(endpoint, {.processPendingEvents = {},
                                                   .showNotLinkedBox = [&notLinked] { notLinked = true; },
                                                   .setForegroundWindow = {}});
    gislink::UseLinkPlatform(platform);
    const gislink::WindowHandle own = platform.CreateOwnWindow(
        "GisLinkSend", "gislink-send", [](const winmsg::Message&, winmsg::Delivery&) { return 0; });

    if (gislink::GisLinkConnect(own) == 0) {
        std::cerr << "gislink-send: no GIS is running (no window titled \"GIS Link\" was found)\n";
        return 1;
    }
    gislink::GisTakeOver();
    if (invocation.reply == gislink::ReplyKind::None) {
        gislink::GisExecute(invocation.commandText);
    } else {
        const std::string reply = gislink::GisRequest(invocation.commandText);
        std::cout << tools::FormatReply(invocation.reply, reply) << '\n';
    }
    gislink::GisRelease(1);
    platform.DestroyOwnWindow(own);
    if (notLinked) {
        std::cerr << "gislink-send: the GIS link was lost\n";
        return 1;
    }
    return 0;
}

// Whether a GIS serves its link window, without linking to it (nothing is advertised).
int Probe()
{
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
    if (arguments.size() == 1 && arguments[0] == "--probe")
        return Probe();
    const auto parsed = tools::ParseSendArguments(arguments);
    if (const auto* error = std::get_if<tools::UsageError>(&parsed)) {
        std::cerr << "gislink-send: " << error->message << "\n" << tools::kSendUsage;
        return 2;
    }
    try {
        return Send(std::get<tools::SendInvocation>(parsed));
    } catch (const std::exception& e) {
        std::cerr << "gislink-send: " << e.what() << '\n';
        return 1;
    }
}
