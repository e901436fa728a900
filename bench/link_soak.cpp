// A soak of the GIS's link: 64 well-behaved clients, each its own process, converting positions
// one after another, first alone and then beside 8 hostile peers (tests/support/hostile_peer, each
// attack restarted as it ends, the lasting ones every 2 s). Prints the clients' median and
// 99th-percentile round trip beside hostile peers against alone, their slowest call, the calls
// that failed or got no reply, and the GIS's resident memory at the end against its start.
// Run it as build/default/bench/link_soak (5 s a phase) or build/default/bench/link_soak --full
// (30 s a phase).

#include "gislink/commands.h"
#include "gislink/link.h"
#include "sis_child.h"
#include "support/process_status.h"
#include "winmsg/fd_io.h"
#include "winmsg/endpoint.h"
#include "winmsg/socket_link_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 64;

// Holds one client's results and also the merged results of a phase. Percentile and Print need
// micros in ascending order, which RunClients sees to.
struct Calls {
    std::vector<std::uint32_t> micros;  // every answered call's round trip
    std::uint64_t failed = 0;           // calls that failed or brought no usable reply
};

// One client's life, in a child process: it links as the wizard does and converts until the end.
[[noreturn]] void Client(int out, Clock::time_point end, int index)
{
    Calls calls;
    {
        // The inner scope takes the link and the endpoint down before the report is written,
        // because _exit runs no destructors.
        winmsg::Endpoint endpoint;
        winmsg::SocketLinkPlatform platform(endpoint);
        gislink::Link link(platform);
        const auto own = platform.CreateOwnWindow("SoakClient", "soak client",
                                                  [](const winmsg::Message&, winmsg::Delivery&) { return 0; });
        if (gislink::GisLinkConnect(link, own) == 0)
            ++calls.failed;
        // Each client starts 1 unit from the next and moves 0.001 a call, so its own requests all
        // differ: client 5 first asks for 22921.2446.
        double x = 22916.2436 + index;
        // The first failure ends the client, so it reports at most one.
        while (calls.failed == 0 && Clock::now() < end) {
            x += 0.001;
            const auto start = Clock::now();
            const std::string reply = gislink::GisGetLatLonHgtFromAxes(link, x, 11543.6883, 0, "19座標系 I").value_or("");
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
            // Start values that the check below refuses, so a reply that sets none of them counts
            // as failed.
            double lat = 0, lon = 0, h = 1;
            gislink::ParseTriple(lat, lon, h, reply);
            // The height sent is 0 and has to come back as exactly 0; the latitude has to lie from
            // 36 to 37.
            if (platform.FirstFailure() != winmsg::CallFailure::None || lat < 36 || lat > 37 || h != 0)
                ++calls.failed;
            else
                calls.micros.push_back(static_cast<std::uint32_t>(took.count()));
        }
    }
    // The report is raw bytes, 8 for the failures and 4 for each time, so three answered calls
    // make 20. RunClients takes it apart in the same order.
    std::string report(reinterpret_cast<const char*>(&calls.failed), sizeof calls.failed);
    report.append(reinterpret_cast<const char*>(calls.micros.data()), calls.micros.size() * sizeof(std::uint32_t));
    winmsg::WriteAll(out, report);
    ::_exit(0);
}

Calls RunClients(std::chrono::seconds duration)
{
    // The deadline is set before the first fork, so all clients stop at the same moment however
    // long the forking takes.
    const auto end = Clock::now() + duration;
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < kClients; ++i) {
        int fds[2];
        if (::pipe(fds) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // Does not return, so a child never goes on to fork clients of its own.
            Client(fds[1], end, i);
        }
        ::close(fds[1]);
        // The parent's write end is already closed here, before the next fork, so no later client
        // inherits it and ReadAll meets the end of the file once this client exits.
        children.emplace_back(pid, fds[0]);
    }
    Calls all;
    // Each pipe is read before its client is waited for: a report larger than the pipe holds keeps
    // the client blocked in its write, and waiting first would never end.
    for (const auto& [pid, fd] : children) {
        // The number of failed calls, then every answered call's round trip.
        std::string report;
        // Stays 1 when a client dies without a whole report, so its loss counts as one failure.
        std::uint64_t failed = 1;
        if (winmsg::ReadAll(fd, report) && report.size() >= sizeof failed) {
            std::memcpy(&failed, report.data(), sizeof failed);
            const std::size_t count = (report.size() - sizeof failed) / sizeof(std::uint32_t);
            const std::size_t before = all.micros.size();
            all.micros.resize(before + count);
            // Copied as bytes, since the times inside the string need not be aligned for 32-bit
            // reads.
            std::memcpy(all.micros.data() + before, report.data() + sizeof failed, count * sizeof(std::uint32_t));
        }
        all.failed += failed;
        ::close(fd);
        ::waitpid(pid, nullptr, 0);
    }
    std::sort(all.micros.begin(), all.micros.end());
    return all;
}

// Takes the value at index p * size, rounded down, and turns microseconds into milliseconds: of 5
// times, p = 0.5 gives index 2, the middle one. The cap keeps p = 1 inside the vector, and an
// empty one gives 0.
double Percentile(const std::vector<std::uint32_t>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))] / 1000.0;
}

// The signal handler only sets this flag; the supervisor's loop does the cleaning up, at a point
// where its list of children is consistent.
volatile std::sig_atomic_t gStopHostile = 0;

// The hostile peers, kept running by a process of their own until it is sent SIGTERM.
pid_t StartHostilePeers()
{
    // The parent gets the supervisor's pid at once; the child stays in this function until it
    // exits.
    const pid_t supervisor = ::fork();
    if (supervisor != 0)
        return supervisor;
    const std::array<std::vector<std::string>, 8> attacks{{
        {"unread", "20000"},
        {"hold", "100"},
        {"unsolicited", "20000"},
        {"partial", "5", "52428800"},
        {"partial", "6", "1048576"},
        {"atoms", "2000", "end"},
        {"die-in-request", "20"},
        {"unread", "1000"},
    }};
    // Matches attacks by index. A true entry is killed after 2 s and started anew; a false one is
    // left to end by itself.
    const bool lasting[8] = {true, true, false, true, true, false, false, true};
    std::array<pid_t, 8> running{};
    std::array<Clock::time_point, 8> started{};
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::signal(SIGTERM, [](int) { gStopHostile = 1; });
    // One pass every 50 ms or so, which is also about how long an ended peer can stay down before
    // its restart.
    while (!gStopHostile) {
        for (std::size_t i = 0; i < attacks.size(); ++i) {
            if (running[i] > 0 && lasting[i] && Clock::now() - started[i] > std::chrono::seconds(2))
                ::kill(running[i], SIGKILL);
            // Does not block: a peer killed just above may not be gone yet, and is then reaped on
            // a later pass. Until that happens its pid cannot be reused, so a second kill hits
            // nothing else.
            if (running[i] > 0 && ::waitpid(running[i], nullptr, WNOHANG) == running[i])
                running[i] = 0;
            // Zero means not running, which holds for all eight on the first pass, so this also
            // does the first start.
            if (running[i] == 0) {
                std::vector<char*> args{const_cast<char*>(HOSTILE_PEER_PATH)};
                for (const std::string& arg : attacks[i])
                    args.push_back(const_cast<char*>(arg.c_str()));
                args.push_back(nullptr);
                ::posix_spawn(&running[i], HOSTILE_PEER_PATH, &quiet, nullptr, args.data(), environ);
                started[i] = Clock::now();
            }
        }
        ::usleep(50'000);
    }
    // The peers are the supervisor's own children and would outlive it, so each is killed and
    // reaped before it exits.
    for (const pid_t pid : running)
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    ::_exit(0);
}

// The slowest call is simply the last one, as micros is sorted.
void Print(const char* label, const Calls& calls)
{
    std::printf("%-22s %8zu calls, %4llu failed or without reply; median %7.3f ms, 99th percentile %7.3f ms, "
                "slowest %7.3f ms\n",
                label, calls.micros.size(), static_cast<unsigned long long>(calls.failed), Percentile(calls.micros, 0.5),
                Percentile(calls.micros, 0.99), calls.micros.empty() ? 0.0 : calls.micros.back() / 1000.0);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool full = argc > 1 && std::strcmp(argv[1], "--full") == 0;
    const std::chrono::seconds phase(full ? 30 : 5);
    ::signal(SIGPIPE, SIG_IGN);

    // One GIS serves both phases, so its memory figures can be set against each other.
    SisChild gis;
    if (!gis.Link())
        return 1;

    const Calls alone = RunClients(phase);
    // Read after the first phase, so the start figure already includes what serving 64 ordinary
    // clients costs, and the growth shown comes from the second phase.
    const long residentStart = testing_support::ResidentKiB(gis.Pid());
    const pid_t hostile = StartHostilePeers();
    const Calls beside = RunClients(phase);
    // Read while the hostile peers are still running; they are stopped only after this.
    const long residentUnderAttack = testing_support::ResidentKiB(gis.Pid());
    ::kill(hostile, SIGTERM);
    ::waitpid(hostile, nullptr, 0);
    // Gives the GIS a moment after the last peer is gone before its final memory figure is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long residentEnd = testing_support::ResidentKiB(gis.Pid());

    std::printf("%d well-behaved clients for %lld s a phase\n", kClients, static_cast<long long>(phase.count()));
    Print("alone", alone);
    Print("beside 8 hostile peers", beside);
    std::printf("median beside / alone: %.2f; 99th percentile beside / alone: %.2f\n",
                Percentile(beside.micros, 0.5) / Percentile(alone.micros, 0.5),
                Percentile(beside.micros, 0.99) / Percentile(alone.micros, 0.99));
    std::printf("sis resident memory: %ld KiB at the start, %ld KiB under attack, %ld KiB at the end: end / start %.2f\n",
                residentStart, residentUnderAttack, residentEnd,
                static_cast<double>(residentEnd) / static_cast<double>(residentStart));
    return 0;
}
