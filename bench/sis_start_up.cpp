// The start-up of `sis` with its map window, from the launch of the process to the first paint
// of its window on the screen, against a bare Qt program that shows one window with a line of
// Japanese text (bench/bare_window), timed the same way: the paint hook (first_paint_hook) put
// before Qt in both says when their first frame is flushed. Both run on the same Qt platform
// (offscreen unless QT_QPA_PLATFORM is set), in pairs (paired_rounds.h), in homes of their own.
// Prints each pair and the median of the pairs' ratios; the goal is at most 1.5. Run it as
// build/default/bench/sis_start_up [ROUNDS].

#include "launch.h"
#include "paired_rounds.h"
#include "sis_child.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 21;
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

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kRounds;
    char home[] = "/tmp/sis-start-home-XXXXXX";
    if (!::mkdtemp(home))
        return 1;
    const std::string h = home;
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const auto sis = [&] {
        return FirstPaint([&](int fd) {
            std::vector<std::string> entries = PaintHookEntries(fd);
            entries.push_back("XDG_CONFIG_HOME=" + h);
            auto child = std::make_shared<SisChild>(SisChild::Options{.windowed = true, .extra = {}, .environment = entries});
            return [child]() mutable { child.reset(); };
        });
    };
    const auto bare = [&] {
        return FirstPaint([&](int fd) {
            std::vector<std::string> entries = PaintHookEntries(fd);
            entries.push_back("HOME=" + h);
            entries.push_back("XDG_CONFIG_HOME=" + h);
            // Its word that it showed the window is not needed here: the hook tells.
            const pid_t pid = Spawn(BARE_WINDOW_PATH, {}, Environment(entries), quiet);
            return [pid] {
                if (pid > 0)
                    End(pid);
            };
        });
    };
    PairedRounds pairs;
    const bool ran = pairs.Run(rounds, "sis", "bare window", sis, bare);
    std::filesystem::remove_all(h);
    if (!ran)
        return 1;
    std::printf("sis, launch to the first paint of its map window / bare Qt window (QT_QPA_PLATFORM=%s): %s\n",
                std::getenv("QT_QPA_PLATFORM"), pairs.Summary(1.5).c_str());
    return 0;
}
