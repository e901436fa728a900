// Taking back 50 points at the 1,000th point of a trace, as a Backspace right after a traced run
// of 50 points does: the wizard's take-back now (its last leg deleted through its place in the
// segment's list) against the take-back before (every leg deleted and all but the last drawn
// again, k take-backs costing k x n legs), both sent by the wizard's own code over the socket
// link to `sis` as a child: its map window on Qt's offscreen platform, and headless. The picture
// after each take-back is the same: the legs before the point taken back.
// Prints, per GIS, the times and the ratio now / before; the goal is 50 take-backs within 200 ms
// in the map window. Run it as build/default/bench/trace_take_back; SIS_BENCH_PROGRAM=path
// measures another build of sis.

#include "bench_support.h"
#include "capture/map_drawing.h"
#include "capture/segments.h"
#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "sis_child.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kTracePoints = 1000;
constexpr int kTakeBacks = 50;
constexpr int kRounds = 3;
// The map window shows x in about [-5500, 5500] and y in [-3500, 3500] at 10 units per pixel.
const std::string kView = "0,0,10";

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A river winding across the view, a point every 10 m or so.
geometry::MapPoint TracePoint(int k) { return {-5000 + 10.0 * k, 1500 * std::sin(k / 60.0), 0}; }

// The take-back before: the segment's legs deleted, all but the last drawn again, a redraw.
void TakeBackAsBefore(gislink::Link& link, const dataset::WorkState& state, capture::Trace& trace)
{
    gislink::GisDelete(link, trace.list);
    gislink::GisEmptyList(link, trace.list);
    for (int k = 1; k <= trace.recorded - 2; ++k)
        capture::DrawLeg(link, trace.list, state.gPoints[static_cast<std::size_t>(k)],
                         state.gPoints[static_cast<std::size_t>(k + 1)]);
    gislink::GisRedraw(link, 0);
    --trace.recorded;
}

class Gis {
public:
    explicit Gis(bool windowed)
        : child_(SisChild::Options{.windowed = windowed, .extra = windowed ? std::vector<std::string>{"--view", kView}
                                                                            : std::vector<std::string>{}})
    {
    }

    // The best of the rounds for 50 take-backs each way; every round traces up to the 1,000th
    // point again first, untimed.
    bool Measure(double& now, double& before)
    {
        if (!child_.Link())
            return false;
        now = before = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            for (const bool asBefore : {false, true}) {
                TraceUpTo(kTracePoints);
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < kTakeBacks; ++i) {
                    if (asBefore)
                        TakeBackAsBefore(child_.GisLink(), state_, trace_);
                    else
                        capture::TakeBackTracedPoint(child_.GisLink(), state_, trace_);
                }
                // The GIS has done the last command when its reply comes.
                const std::int32_t legs = gislink::GisGetListSize(child_.GisLink(), std::string_view(trace_.list));
                (asBefore ? before : now) = std::min(asBefore ? before : now, MsSince(start));
                if (legs != kTracePoints - kTakeBacks - 1) {
                    std::fprintf(stderr, "the segment's list holds %d legs, not %d\n", legs,
                                 kTracePoints - kTakeBacks - 1);
                    return false;
                }
            }
        }
        return true;
    }

private:
    // The trace's legs drawn as the wizard draws them, up to point `points` (the starting end
    // point being point 1).
    void TraceUpTo(int points)
    {
        if (trace_.recorded == 0) {
            state_.gPoints.Grow(kTracePoints + 1);
            state_.gSegmentPointCount.Grow(1);
            state_.gPoints[1] = TracePoint(0);
            trace_ = capture::Trace{0, 1, 1, capture::SegmentListName(1)};
            gislink::GisEmptyList(child_.GisLink(), trace_.list);
        }
        while (trace_.recorded < points)
            capture::RecordClickedPoint(child_.GisLink(), state_, trace_, TracePoint(trace_.recorded));
    }

    SisChild child_;
    dataset::WorkState state_;
    capture::Trace trace_;
};

}  // namespace

int main()
{
    PinToThisCpu();
    for (const bool windowed : {true, false}) {
        Gis gis(windowed);
        double now = 0, before = 0;
        if (!gis.Measure(now, before))
            return 1;
        std::printf("%d take-backs at the %d,000th point, %s (best of %d): now %.1f ms / before %.1f ms = %.3f%s\n", kTakeBacks,
                    kTracePoints / 1000, windowed ? "map window" : "headless  ", kRounds, now, before, now / before,
                    windowed ? " (goal: now <= 200 ms)" : "");
        std::fflush(stdout);
    }
    return 0;
}
