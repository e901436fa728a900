// One SendMessage round trip to a window of another process, against the floor it stands on: a
// raw ping-pong of a header-sized record over a Unix stream socket between two processes.
// Prints the ratio of the two; the goal is at most 1.5. Then the same to a headless `sis` that logs
// each message to a file. Every process runs on the one core. Run it as
// build/default/bench/link_roundtrip.

#include "bench_support.h"
#include "gislink/link.h"
#include "sis_child.h"
#include "winmsg/endpoint.h"
#include "winmsg/wire.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

namespace {

constexpr std::size_t kRecord = sizeof(winmsg::wire::Header);
constexpr const char* kRaw = "raw_socket_ping_pong";
constexpr const char* kSend = "send_message_round_trip";
constexpr const char* kSis = "sis_take_over_round_trip";
constexpr int kRounds = 5;

bool Transfer(int fd, char* data, bool reading)
{
    for (std::size_t done = 0; done < kRecord;) {
        const ssize_t n = reading ? ::read(fd, data + done, kRecord - done) : ::write(fd, data + done, kRecord - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

pid_t StartChild(const auto& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        body();
        ::_exit(0);
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv)
{
    PinToThisCpu();

    char dir[] = "/tmp/winmsg-bench-XXXXXX";
    if (!::mkdtemp(dir))
        return 1;
    ::setenv(winmsg::kDirectoryVariable, dir, 1);

    // The children start before this process has an endpoint, so they share none of its sockets.
    int raw[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, raw);
    const pid_t echo = StartChild([&] {
        ::close(raw[0]);
        char record[kRecord];
        while (Transfer(raw[1], record, true) && Transfer(raw[1], record, false)) {
        }
    });
    ::close(raw[1]);

    int ready[2];
    ::pipe(ready);
    const pid_t server = StartChild([&] {
        winmsg::Endpoint endpoint;
        const winmsg::Handle window = endpoint.CreateWindow(
            "AfxFrameOrView40", "GIS Link",
            [](const winmsg::Message& m, winmsg::Delivery&) { return static_cast<std::int32_t>(m.wParam); });
        ::write(ready[1], &window, sizeof window);
        for (;;)
            endpoint.Wait(std::chrono::milliseconds(-1));
    });
    winmsg::Handle window = 0;
    ::read(ready[0], &window, sizeof window);
    winmsg::Endpoint endpoint;

    // The GIS itself, on the same core, logging each message to a file as `sis --log` does.
    const std::string logFile = std::string(dir) + "/sis.log";
    SisChild gis({.logFile = logFile, .extra = {}});
    if (!gis.Link())
        return 1;

    const auto rawPingPong = [&](benchmark::State& state) {
        char record[kRecord] = {};
        for (auto _ : state)
            if (!Transfer(raw[0], record, false) || !Transfer(raw[0], record, true))
                state.SkipWithError("the echo process is gone");
    };
    const auto sendRoundTrip = [&](benchmark::State& state) {
        std::uint32_t n = 0;
        for (auto _ : state) {
            const std::uint32_t sent = ++n;
            if (endpoint.SendMessage(window, 0x0400, sent, 0) != static_cast<std::int32_t>(sent))
                state.SkipWithError("the window did not answer");
        }
    };
    // One message a round trip that sis answers and logs: the take-over.
    const auto sisRoundTrip = [&](benchmark::State& state) {
        for (auto _ : state)
            if (!gislink::GisTakeOver(gis.GisLink()))
                state.SkipWithError("sis did not grant the take-over");
    };
    // Rounds in turn, so that a slow spell of the machine weighs on both sides alike.
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark(kRaw, rawPingPong);
        benchmark::RegisterBenchmark(kSend, sendRoundTrip);
        benchmark::RegisterBenchmark(kSis, sisRoundTrip);
    }

    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (reporter.best.contains(kRaw) && reporter.best.contains(kSend))
        std::printf("SendMessage round trip / raw socket ping-pong (best of %d rounds): %.0f ns / %.0f ns = %.2f "
                    "(goal <= 1.5)\n",
                    kRounds, reporter.best[kSend], reporter.best[kRaw], reporter.best[kSend] / reporter.best[kRaw]);
    if (reporter.best.contains(kRaw) && reporter.best.contains(kSis))
        std::printf("the same to sis, which logs it (take-over) / raw socket ping-pong: %.0f ns / %.0f ns = %.2f "
                    "(goal <= 1.5)\n",
                    reporter.best[kSis], reporter.best[kRaw], reporter.best[kSis] / reporter.best[kRaw]);

    ::kill(echo, SIGKILL);
    ::kill(server, SIGKILL);
    ::waitpid(echo, nullptr, 0);
    ::waitpid(server, nullptr, 0);
    std::filesystem::remove_all(dir);
    return 0;
}
