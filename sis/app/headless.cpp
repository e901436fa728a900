#include "sis/app/headless.h"

#include "sis/app/engine_log.h"
#include "sis/app/link_server.h"
#include "winmsg/endpoint.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <deque>
#include <iostream>
#include <string>

namespace sis {
namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Splits what arrives on the input into lines, one action each. Actions wait in order for the
// picks they answer, so a script can be written ahead of the program it drives.
class UserInputReader {
public:
    UserInputReader(int fd, Engine& engine) : fd_(fd), engine_(engine) {}

    // Answers a waiting pick with the next action, if there is one.
    void Feed()
    {
        while (!queue_.empty() && (engine_.PickWaiting() || queue_.front().kind == UserAction::Kind::Quit)) {
            const UserAction action = queue_.front();
            queue_.pop_front();
            Apply(action);
        }
    }

    int Fd() const { return open_ ? fd_ : -1; }
    bool QuitAsked() const { return quit_; }

    void Read()
    {
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            if (n == 0 || errno != EINTR)
                open_ = false;  // end of input: the GIS goes on serving the link
            return;
        }
        pending_.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            std::string error;
            if (const std::optional<UserAction> action = ParseUserAction(pending_.substr(0, end), error))
                queue_.push_back(*action);
            else if (!error.empty())
                std::cerr << "sis: " << error << '\n';
            pending_.erase(0, end + 1);
        }
    }

private:
    void Apply(const UserAction& action)
    {
        switch (action.kind) {
        case UserAction::Kind::Click: engine_.Click(action.x, action.y); break;
        case UserAction::Kind::Key: engine_.Key(action.key); break;
        case UserAction::Kind::Quit: quit_ = true; break;
        }
    }

    int fd_;
    Engine& engine_;
    bool open_ = true;
    bool quit_ = false;
    std::string pending_;
    std::deque<UserAction> queue_;
};

}  // namespace

int RunHeadless(const Options& options, int userInputFd)
{
    Engine engine(options.engine);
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
        const int timeout = wait ? static_cast<int>(wait->count()) : -1;
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            std::cerr << "sis: poll failed\n";
            return 1;
        }
        if (fds[1].revents != 0)
            input.Read();
        endpoint.Dispatch();
        input.Feed();
        server.Tick();
    }
    return 0;
}

}  // namespace sis
