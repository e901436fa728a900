// The start-up of `sis` with its map window, from the launch of the process to the first paint
// of its window on the screen, against a bare Qt program that shows one window with a line of
// Japanese text (bench/bare_window), timed the same way: the paint hook (first_paint_hook) put
// before Qt in both says when their first frame is flushed. Both run on the same Qt platform
// (offscreen unless QT_QPA_PLATFORM is set), in turn, in homes of their own. Prints the ratio
// of the best start-ups; the goal is at most 1.5. Run it as build/default/bench/sis_start_up.

#include "launch.h"
#include "sis_child.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 10;
constexpr std::chrono::seconds kTimeout{20};

// Launch to first paint of one program, in ms; a negative figure when it did not paint.
template <typename Start>
double FirstPaint(const Start& start)
{
    PaintPipe paint;
    const Clock::time_point launched = Clock::now();
    auto ended = start(paint.write);
    paint.Started();
    const bool painted = paint.WaitFor('p', kTimeout);
    const double ms = Milliseconds(Clock::now() - launched);
    ended();
    return painted ? ms : -1;
}

}  // namespace

int main()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char home[] = "/tmp/sis-start-home-XXXXXX";
    if (!::mkdtemp(home))
        return 1;
    const std::string h = home;
    std::vector<double> sis, bare;
    for (int round = 0; round < kRounds; ++round) {
        sis.push_back(FirstPaint([&](int fd) {
            std::vector<std::string> entries = PaintHookEntries(fd);
            entries.push_back("XDG_CONFIG_HOME=" + h);
            auto child = std::make_shared<SisChild>(SisChild::Options{.windowed = true, .environment = entries});
            return [child]() mutable { child.reset(); };
        }));
        bare.push_back(FirstPaint([&](int fd) {
            std::vector<std::string> entries = PaintHookEntries(fd);
            entries.push_back("HOME=" + h);
            entries.push_back("XDG_CONFIG_HOME=" + h);
            const pid_t pid = Spawn(BARE_WINDOW_PATH, {}, Environment(entries));
            return [pid] {
                if (pid > 0)
                    End(pid);
            };
        }));
        if (sis.back() < 0 || bare.back() < 0) {
            std::fprintf(stderr, "%s did not paint its window\n", sis.back() < 0 ? "sis" : "the bare window");
            return 1;
        }
        std::printf("round %d: sis %.1f ms, bare window %.1f ms\n", round + 1, sis.back(), bare.back());
    }
    std::filesystem::remove_all(h);
    const double bestSis = *std::min_element(sis.begin(), sis.end());
    const double bestBare = *std::min_element(bare.begin(), bare.end());
    std::printf("sis, launch to the first paint of its map window / bare Qt window (best of %d, QT_QPA_PLATFORM=%s): "
                "%.1f ms / %.1f ms = %.2f (goal <= 1.5)\n",
                kRounds, std::getenv("QT_QPA_PLATFORM"), bestSis, bestBare, bestSis / bestBare);
    return 0;
}
