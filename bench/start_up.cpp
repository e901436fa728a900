// The wizard's start-up to its shown main window, against a bare Qt program that shows one
// window with a line of Japanese text in the wizard's list font. The wizard runs against a headless `sis` that opens it as the GIS does: its main
// window is shown when the GIS's click has been handled, which the GIS logs as the second release
// after the advertise message. The bare program says so on a pipe. Both run on the same Qt
// platform (offscreen unless QT_QPA_PLATFORM is set). Prints the ratio of the best start-ups;
// the goal is at most 1.5. Run it as build/default/bench/start_up.

#include "launch.h"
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

constexpr int kRounds = 10;
constexpr std::chrono::seconds kTimeout{20};

}  // namespace

int main()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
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

    std::vector<double> wizard, advertised, bare;
    // In turn, so that a slow spell of the machine weighs on both sides alike.
    for (int round = 0; round < kRounds; ++round) {
        const Clock::time_point wizardStart = Clock::now();
        const pid_t w = Spawn(SORVANTA_PATH, {}, wizardEnvironment);
        if (w == 0)
            return 1;
        // The advertise message splits the start-up: the program and its link window before it,
        // the GIS's click and the main window after.
        logAt = gis.WaitForLog("advertised by window ", logAt, kTimeout);
        const Clock::time_point wizardAdvertised = Clock::now();
        for (int release = 0; release < 2 && logAt != std::string::npos; ++release)
            logAt = gis.WaitForLog("released with 1", logAt, kTimeout);
        const Clock::time_point wizardShown = Clock::now();
        End(w);
        if (logAt == std::string::npos) {
            std::fprintf(stderr, "the wizard's main window did not come\n");
            return 1;
        }
        wizard.push_back(Milliseconds(wizardShown - wizardStart));
        advertised.push_back(Milliseconds(wizardAdvertised - wizardStart));

        int shown[2];
        if (::pipe2(shown, O_CLOEXEC) != 0)
            return 1;
        const Clock::time_point bareStart = Clock::now();
        const pid_t b = Spawn(BARE_WINDOW_PATH, {}, bareEnvironment, shown[1]);
        ::close(shown[1]);
        char byte = 0;
        const bool said = b != 0 && ::read(shown[0], &byte, 1) == 1;
        const Clock::time_point bareShown = Clock::now();
        ::close(shown[0]);
        if (b != 0)
            End(b);
        if (!said) {
            std::fprintf(stderr, "the bare window did not come\n");
            return 1;
        }
        bare.push_back(Milliseconds(bareShown - bareStart));
        std::printf("round %d: wizard %.1f ms (advertised at %.1f ms), bare window %.1f ms\n", round + 1, wizard.back(),
                    advertised.back(), bare.back());
    }
    std::filesystem::remove_all(h);
    if (runtime != h)
        std::filesystem::remove_all(runtime);

    const double bestWizard = *std::min_element(wizard.begin(), wizard.end());
    const double bestBare = *std::min_element(bare.begin(), bare.end());
    std::printf("start-up to the shown main window / bare Qt window (best of %d, QT_QPA_PLATFORM=%s): "
                "%.1f ms / %.1f ms = %.2f (goal <= 1.5)\n",
                kRounds, std::getenv("QT_QPA_PLATFORM"), bestWizard, bestBare, bestWizard / bestBare);
    return 0;
}
