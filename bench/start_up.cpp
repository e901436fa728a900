// The wizard's start-up to its shown main window, against a bare Qt program that shows one
// window with a line of Japanese text in the wizard's list font. The wizard runs against a headless `sis` that opens it as the GIS does: its main
// window is shown when the GIS's click has been handled, which the GIS logs as the second release
// after the advertise message. The bare program says so on a pipe. Both run on the same Qt
// platform (offscreen unless QT_QPA_PLATFORM is set), in pairs (paired_rounds.h). Prints each
// pair and the median of the pairs' ratios; the goal is at most 1.5. Run it as
// build/default/bench/start_up [ROUNDS].

#include "launch.h"
#include "paired_rounds.h"
#include "sis_child.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 21;
constexpr std::chrono::seconds kTimeout{20};

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kRounds;
    SisChild gis({.autoOpen = true, .readLog = true});
    std::size_t logAt = gis.WaitForLog("serving the link window", 0, kTimeout);
    if (logAt == std::string::npos) {
        std::fprintf(stderr, "the GIS did not start\n");
        return 1;
    }
    // A home of its own: the wizard's single-instance lock and settings stay out of the user's.
    char home[] = "/tmp/sorvanta-bench-home-XXXXXX";
    if (!::mkdtemp(home))
        return 1;
    const std::string h = home;
    // The runtime folder in memory, as a login session's is (the wizard's instance lock lives
    // there and is synced as it is taken: on a disk that sync alone took milliseconds).
    char runtimeTemplate[] = "/dev/shm/sorvanta-bench-run-XXXXXX";
    const std::string runtime = ::mkdtemp(runtimeTemplate) ? runtimeTemplate : h;
    const std::vector<std::string> wizardEnvironment =
        Environment({gis.DirectoryEntry(), "HOME=" + h, "XDG_RUNTIME_DIR=" + runtime, "XDG_CONFIG_HOME=" + h});
    const std::vector<std::string> bareEnvironment = Environment({"HOME=" + h, "XDG_RUNTIME_DIR=" + runtime});

    // The advertise message splits the wizard's start-up: the program and its link window
    // before it, the GIS's click and the main window after.
    std::vector<double> advertised;
    const auto wizard = [&]() -> double {
        const Clock::time_point wizardStart = Clock::now();
        const pid_t w = Spawn(SORVANTA_PATH, {}, wizardEnvironment);
        if (w == 0)
            return -1;
        logAt = gis.WaitForLog("advertised by window ", logAt, kTimeout);
        const Clock::time_point wizardAdvertised = Clock::now();
        for (int release = 0; release < 2 && logAt != std::string::npos; ++release)
            logAt = gis.WaitForLog("released with 1", logAt, kTimeout);
        const Clock::time_point wizardShown = Clock::now();
        End(w);
        if (logAt == std::string::npos)
            return -1;
        advertised.push_back(Milliseconds(wizardAdvertised - wizardStart));
        return Milliseconds(wizardShown - wizardStart);
    };
    const auto bare = [&]() -> double {
        int shown[2];
        if (::pipe2(shown, O_CLOEXEC) != 0)
            return -1;
        const Clock::time_point bareStart = Clock::now();
        const pid_t b = Spawn(BARE_WINDOW_PATH, {}, bareEnvironment, shown[1]);
        ::close(shown[1]);
        char byte = 0;
        const bool said = b != 0 && ::read(shown[0], &byte, 1) == 1;
        const Clock::time_point bareShown = Clock::now();
        ::close(shown[0]);
        if (b != 0)
            End(b);
        return said ? Milliseconds(bareShown - bareStart) : -1;
    };
    PairedRounds pairs;
    const bool ran = pairs.Run(rounds, "wizard", "bare window", wizard, bare);
    std::filesystem::remove_all(h);
    if (runtime != h)
        std::filesystem::remove_all(runtime);

    if (!ran)
        return 1;
    std::printf("the wizard advertised its link window after %.1f ms (median)\n", PairedRounds::Median(advertised));
    std::printf("start-up to the shown main window / bare Qt window (QT_QPA_PLATFORM=%s): %s\n", std::getenv("QT_QPA_PLATFORM"),
                pairs.Summary(1.5).c_str());
    return 0;
}
