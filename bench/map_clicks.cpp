// What a click costs the GIS as the map fills: one traced leg (the five commands the trace page
// sends for it) and a Backspace at a segment's 125th point (the segment's legs deleted and the
// 123 left drawn again, then a redraw), in the map window of `sis` against the same in a headless
// `sis`, with 1,000, 10,000 and 32,000 items on the map. Both run as children, linked over the
// socket layer; the map window on Qt's offscreen platform shows the part of the map the legs lie
// in, so every leg is on screen. Prints, per size, the times and the ratio window / headless;
// the goals are a leg at most 2x the headless one at every size and a Backspace within 50 ms.
// Run it as build/default/bench/map_clicks [ITEMS...]; numbers of items given replace the three
// sizes (a map window that redraws every item per click takes hours to fill to 32,000), and
// SIS_BENCH_PROGRAM=path measures another build of sis.

#include "bench_support.h"
#include "capture/map_drawing.h"
#include "gislink/commands.h"
#include "bench_sizes.h"
#include "sis_child.h"
#include "unit_random.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

constexpr int kSizes[] = {1000, 10000, 32000};
constexpr int kMostItems = 100000;
constexpr int kLegRounds = 7;
constexpr int kLegsPerRound = 20;
constexpr int kBackspaceRounds = 5;
// The Backspace is at the 125th point: 124 legs drawn, 123 drawn again.
constexpr int kTracedLegs = 124;
// The map window shows x in about [-5500, 5500] and y in [-3500, 3500] at 10 units per pixel.
const std::string kView = "0,0,10";
constexpr double kSpreadX = 4500, kSpreadY = 3000;

// A traced point: the map position, no elevation of its own.
using Position = geometry::MapPoint;
constexpr double kNoElevation = -99;

// Positions spread over the view, the same in every run.
class Scatter {
public:
    Position Next()
    {
        const double x = Unit() * 2 * kSpreadX - kSpreadX;
        return {x, Unit() * 2 * kSpreadY - kSpreadY, kNoElevation};
    }

private:
    double Unit() { return UnitRandom(state_); }
    std::uint64_t state_ = 1;
};

// One leg as the trace page draws it.
using capture::DrawLeg;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class Gis {
public:
    explicit Gis(bool windowed)
        : child_(SisChild::Options{.windowed = windowed, .extra = windowed ? std::vector<std::string>{"--view", kView}
                                                                            : std::vector<std::string>{}})
    {
    }
    bool Use() { return child_.Link(); }

    // Short legs all over the view, in lists of 125 as the kept segments are.
    void FillTo(int items)
    {
        for (; items_ < items; ++items_) {
            const Position p = scatter_.Next();
            DrawLeg(child_.GisLink(), "RvrSgmntNo. " + std::to_string(items_ / 125 + 1), p, {p.x + 40, p.y + 25, kNoElevation});
        }
    }

    // Per leg, the best of the rounds' means.
    double LegMs()
    {
        double best = 1e300;
        for (int round = 0; round < kLegRounds; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kLegsPerRound; ++i) {
                const Position p = scatter_.Next();
                DrawLeg(child_.GisLink(), "Bench legs", p, {p.x + 40, p.y + 25, kNoElevation});
            }
            best = std::min(best, MsSince(start) / kLegsPerRound);
            items_ += kLegsPerRound;
        }
        return best;
    }

    // The best of the rounds; each round puts the taken-back leg back, untimed.
    double BackspaceMs()
    {
        const std::string list = "RvrSgmntNo. 999";
        gislink::GisEmptyList(child_.GisLink(), list);
        Position trace[kTracedLegs + 1];
        trace[0] = {-4000, -2500, kNoElevation};
        for (int j = 1; j <= kTracedLegs; ++j)
            trace[j] = {trace[j - 1].x + 60, trace[j - 1].y + (j % 2 ? 35 : -15), kNoElevation};
        for (int j = 0; j < kTracedLegs; ++j)
            DrawLeg(child_.GisLink(), list, trace[j], trace[j + 1]);
        double best = 1e300;
        for (int round = 0; round < kBackspaceRounds; ++round) {
            const auto start = std::chrono::steady_clock::now();
            gislink::GisDelete(child_.GisLink(), list);
            gislink::GisEmptyList(child_.GisLink(), list);
            for (int j = 0; j + 1 < kTracedLegs; ++j)
                DrawLeg(child_.GisLink(), list, trace[j], trace[j + 1]);
            gislink::GisRedraw(child_.GisLink(), 0);
            best = std::min(best, MsSince(start));
            DrawLeg(child_.GisLink(), list, trace[kTracedLegs - 1], trace[kTracedLegs]);
        }
        gislink::GisDelete(child_.GisLink(), list);
        gislink::GisEmptyList(child_.GisLink(), list);
        return best;
    }

private:
    SisChild child_;
    Scatter scatter_;
    int items_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const auto given = Sizes(argc, argv, {std::begin(kSizes), std::end(kSizes)}, kMostItems, "map_clicks [ITEMS...]");
    if (!given)
        return 2;
    const std::vector<int>& sizes = *given;
    PinToThisCpu();
    Gis headless(false), windowed(true);
    struct Row {
        int items;
        double legHeadless, legWindowed, backHeadless, backWindowed;
    };
    for (const int size : sizes) {
        Row row{size, 0, 0, 0, 0};
        for (Gis* gis : {&headless, &windowed}) {
            if (!gis->Use())
                return 1;
            gis->FillTo(size);
            (gis == &headless ? row.legHeadless : row.legWindowed) = gis->LegMs();
            (gis == &headless ? row.backHeadless : row.backWindowed) = gis->BackspaceMs();
        }
        // Each size as soon as it is measured: a slow map window takes long to fill.
        std::printf("one traced leg, window / headless, %5d items (best of %d rounds of %d): %.3f ms / %.3f ms = %.2f (goal <= 2)\n",
                    row.items, kLegRounds, kLegsPerRound, row.legWindowed, row.legHeadless, row.legWindowed / row.legHeadless);
        std::printf("Backspace at the 125th point, window / headless, %5d items (best of %d): %.1f ms / %.1f ms = %.2f (goal: window <= 50 ms)\n",
                    row.items, kBackspaceRounds, row.backWindowed, row.backHeadless, row.backWindowed / row.backHeadless);
        std::fflush(stdout);
    }
    return 0;
}
