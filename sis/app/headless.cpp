/*
 * Runs the engine on one thread around a poll loop that wakes for the link's events, for user
 * input, for the server's next tick or for a signal. The engine is prepared and its log set before
 * the link window is served. The loop ends on SIGINT, SIGTERM or when the input asks to quit.
 */
#include "sis/app/headless.h"

#include "sis/app/engine_log.h"
#include "sis/app/link_server.h"
#include "sis/app/user_input_reader.h"
#include "winmsg/endpoint.h"

#include <poll.h>

#include <cerrno>
#include <csignal>
#include <iostream>

namespace sis {
namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

}  // namespace

int RunHeadless(const Options& options, int userInputFd, const std::function<void(Engine&)>& prepare)
{
    Engine engine(options.engine);
    if (prepare)
        prepare(engine);
    const auto logFile = UseLogFile(engine, options.logFile);

    winmsg::Endpoint endpoint;
    LinkServer server(endpoint, engine);
    UserInputReader input(userInputFd, engine);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    LogServing(engine);

    while (!gStop && !input.QuitAsked()) {
        pollfd fds[2] = {{endpoint.EventFd(), POLLIN, 0}, {input.Fd(), POLLIN, 0}};
        const auto wait = server.TimeToNextTick();
        // With no tick due, -1 makes poll wait until a descriptor or a signal wakes it.
        const int timeout = wait ? static_cast<int>(wait->count()) : -1;
        // A signal ends poll with EINTR, which is no failure: the pass finishes and the loop's
        // condition then sees gStop.
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            std::cerr << "sis: poll failed\n";
            return 1;
        }
        // Any event counts, not POLLIN alone, so that a hang-up at the end of the input is read
        // too.
        if (fds[1].revents != 0)
            input.Read();
        endpoint.Dispatch();
        input.Feed();
        server.Tick();
    }
    return 0;
}

}  // namespace sis
