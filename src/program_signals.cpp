#include "program_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace program {
namespace {

int gSignalPipe[2] = {-1, -1};

// Only a write is safe here: the loop does the rest.
extern "C" void OnSessionSignal(int number)
{
    const char byte = static_cast<char>(number);
    (void)!::write(gSignalPipe[1], &byte, 1);
}

}  // namespace

void HandleSessionSignals(std::function<void()> beforeEnd)
{
    std::signal(SIGXFSZ, SIG_IGN);
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [beforeEnd = std::move(beforeEnd)] {
        char byte = 0;
        while (::read(gSignalPipe[0], &byte, 1) == 1) {
        }
        if (beforeEnd)
            beforeEnd();
        // A pick's wait or a modal box may hold a loop of its own: the end must not wait for them.
        std::_Exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnSessionSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace program
