/*
 * Installs handlers that write a signal's number as one byte into a pipe, whose read end a socket
 * notifier watches to emit raised from the event loop. The pipe is global because a signal handler
 * is given nothing but the number.
 */
#include "sis/app/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <vector>

namespace sis {
namespace {

int gPipe[2] = {-1, -1};
std::vector<int> gHandled;

void OnSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &number, 1);
}

}  // namespace

SignalPipe::SignalPipe(std::initializer_list<int> signalNumbers)
{
    // Non-blocking, so the handler cannot stall on a full pipe and Read's loop ends once the pipe
    // is empty.
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for signals");
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalPipe::Read);
    for (const int number : signalNumbers) {
        std::signal(number, OnSignal);
        gHandled.push_back(number);
    }
}

SignalPipe::~SignalPipe()
{
    // Default handling returns before the pipe closes, so no handler writes to a closed
    // descriptor.
    for (const int number : gHandled)
        std::signal(number, SIG_DFL);
    gHandled.clear();
    notifier_.reset();
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void SignalPipe::Read()
{
    unsigned char number = 0;
    while (::read(gPipe[0], &number, 1) == 1)
        emit raised(number);
}

}  // namespace sis
