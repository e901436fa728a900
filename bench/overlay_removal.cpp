// Removing the working overlay with 1,000, 10,000 and 100,000 items on it, in the engine as a
// headless sis holds it, against making those items: the items are short lines, each in one of
// 255 lists as the kept segments are, and the ratio stays flat when a removal costs what it
// removes. The goal is a removal of 100,000 items within 50 ms.
// Run it as build/default/bench/overlay_removal.

#include "sis/engine/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kRounds = 5;
constexpr int kLists = 255;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Fill(sis::MapModel& map, int items)
{
    for (int i = 0; i < items; ++i) {
        const double x = i % 1000, y = i / 1000;
        map.MoveTo({x, y, 0});
        map.LineTo({x + 0.5, y + 0.5, 0});
        map.AddCurrentToList("RvrSgmntNo. " + std::to_string(i % kLists + 1));
    }
}

}  // namespace

int main()
{
    for (const int size : kSizes) {
        double fill = 1e300, removal = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            sis::Engine engine;
            engine.SetLogSink([](std::string_view) {});
            sis::MapModel& map = engine.Map();
            map.CreateInternalOverlay("Working");
            auto start = std::chrono::steady_clock::now();
            Fill(map, size);
            fill = std::min(fill, MsSince(start));
            start = std::chrono::steady_clock::now();
            if (!map.RemoveOverlay(0) || !map.Items().empty())
                return 1;
            removal = std::min(removal, MsSince(start));
        }
        std::printf("removing the working overlay / making its items, %6d items (best of %d): %.2f ms / %.2f ms = %.2f%s\n",
                    size, kRounds, removal, fill, removal / fill, size == 100000 ? " (goal: removal <= 50 ms)" : "");
    }
    return 0;
}
