// The tracer over made-up sheets whose river's course is known: clicks every 400 to 600 m along
// the truth, traced in runs of about 2 km, each on a fresh tracer (nothing cached, as on a scan
// just opened). Per sheet: how far the traced course lies from the truth (mean, 95th percentile,
// the farthest both ways), the points it gives per km against a careful person's (the truth
// thinned as the tracer thins), the clicks per km, and the straight line through the same clicks
// as the control; per resolution the time a 2 km run takes against the floor of reading its
// box's pixels once, and again on the same tracer (as a preview traces); on a scan 16,000 pixels
// wide, the time and the memory a run takes besides the scan.
// Each hazard sheet is made again with further seeds (fixed below, chosen before any tuning): a
// goal met on one drawing of the hazards only is no goal met. The times are of the first seed's
// sheets, as they always were.
// Each figure is printed beside its goal, and at the end how many sheets meet every goal. Run it as build/default/bench/trace_accuracy.

#include "sis/trace/colour.h"
#include "sis/trace/qimage_view.h"
#include "sis/trace/thinning.h"
#include "sis/trace/tracer.h"
#include "support/trace_sheet.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

// The bytes the process holds on its heap now and at most since the mark was reset: what the
// tracer takes besides the scan, whatever the allocator keeps resident from before.
std::atomic<long> gLive{0}, gPeak{0};

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const long now = gLive += static_cast<long>(malloc_usable_size(p));
    for (long peak = gPeak; now > peak && !gPeak.compare_exchange_weak(peak, now);) {
    }
    return p;
}
void operator delete(void* p) noexcept
{
    if (p) {
        gLive -= static_cast<long>(malloc_usable_size(p));
        std::free(p);
    }
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using sis::trace::Point;
using trace_sheets::Depth;
using trace_sheets::Hazards;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// A point every half metre along a polyline.
std::vector<Point> Dense(const std::vector<Point>& line)
{
    std::vector<Point> out;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double d = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        const int steps = std::max(1, static_cast<int>(std::ceil(d / 0.5)));
        for (int k = 0; k < steps; ++k)
            out.push_back({line[i - 1].x + (line[i].x - line[i - 1].x) * k / steps, line[i - 1].y + (line[i].y - line[i - 1].y) * k / steps});
    }
    if (!line.empty())
        out.push_back(line.back());
    return out;
}

// The process's resident and peak resident memory in kB; the peak reset first when asked.
long Status(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    return 0;
}
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

const char* DepthName(Depth d)
{
    switch (d) {
    case Depth::Palette: return "palette";
    case Depth::Grey8: return "grey";
    case Depth::Grey16: return "grey16";
    case Depth::Colour: return "colour";
    case Depth::Colour16: return "colour16";
    }
    return "?";
}

struct SheetCase {
    double dpi;
    Depth depth;
    bool hazards;
    bool faded = true;  // with the hazards: a stretch of pale ink among them
};

struct Figures {
    std::vector<double> errors;                     // the course's points from the truth
    std::vector<double> tracedLine, straightErrors; // the course's and the straight line's legs, every 0.5 m
    double tracedToTruth = 0, truthToTraced = 0;
    Point farthest;  // the traced point farthest from the truth
    double tracedKm = 0;
    int points = 0, clicks = 0, careful = 0, runs = 0, refused = 0;
};

// Clicks from `start` every 400-600 m until near the river's end, in metres along it.
std::vector<double> ClickPlaces(double length, std::mt19937& random)
{
    std::vector<double> at{std::uniform_real_distribution<double>(20, 120)(random)};
    while (at.back() + 450 < length - 20)
        at.push_back(at.back() + std::uniform_real_distribution<double>(400, 600)(random));
    return at;
}

// The clicks split into runs of about 2 km (consecutive runs share a click).
std::vector<std::vector<double>> TwoKmRuns(const std::vector<double>& at)
{
    std::vector<std::vector<double>> runs;
    std::size_t first = 0;
    while (first + 1 < at.size()) {
        std::vector<double> run{at[first]};
        std::size_t i = first + 1;
        while (i < at.size()) {
            run.push_back(at[i]);
            if (at[i] - at[first] >= 1800)
                break;
            ++i;
        }
        runs.push_back(run);
        first = std::min(i, at.size() - 1);
        if (i >= at.size())
            break;
    }
    return runs;
}

// Reading the pixels of a run's box once, as Lab: the least any cost image over it costs.
double FloorMs(const QImage& image, const sis::trace::Transform& t, const std::vector<Point>& clicks)
{
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (const Point& p : clicks) {
        const double column = (p.x - t.c) / t.a, row = (p.y - t.f) / t.e;
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
    const auto view = *sis::trace::ViewOf(image);
    const sis::trace::PixelReader reader(view);
    const auto start = std::chrono::steady_clock::now();
    float sum = 0;
    for (int y = std::max(0, static_cast<int>(top)); y < std::min(image.height(), static_cast<int>(bottom) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(left)); x < std::min(image.width(), static_cast<int>(right) + 1); ++x)
            sum += reader.At(x, y).l;
    const double ms = MsSince(start);
    if (sum < 0)
        std::printf("?");
    return ms;
}

}  // namespace

int main()
{
    const std::vector<SheetCase> cases = {
        {200, Depth::Colour, false}, {400, Depth::Colour, false}, {800, Depth::Colour, false},
        {400, Depth::Palette, false}, {400, Depth::Grey8, false}, {800, Depth::Colour16, false},
        {200, Depth::Colour, true},  {400, Depth::Colour, true},  {800, Depth::Colour, true},
        {400, Depth::Palette, true}, {400, Depth::Grey8, true},   {400, Depth::Grey16, true},
        {800, Depth::Colour16, true},
        // Grey without the pale stretch: on grey a pale river is no lighter than a contour.
        {400, Depth::Grey8, true, false},
    };
    constexpr int kClickSets = 3;
    // Each hazard sheet drawn again: the same kinds of hazard, placed and sized anew.
    const std::vector<unsigned> kSeeds = {0, 11, 22, 33};
    int sheetsMet = 0, sheets = 0;
    std::map<double, std::vector<double>> runMs, warmMs, floorMs;
    bool allMet = true;
    auto timeGoal = [&](bool met) {
        allMet = allMet && met;
        return met ? "met" : "MISSED";
    };

    std::printf("mean and p95: the traced points' distance to the truth; H: Hausdorff distance, traced to truth and\n"
                "back; legs and line: the mean distance along the traced legs and along the straight line through\n"
                "the clicks (the control); careful: a careful person's points per km (the truth thinned alike).\n\n");
    std::printf("%-30s %8s %8s %8s %8s %9s %9s %8s %7s %8s %8s\n", "sheet", "mean m", "p95 m", "H t>T", "H T>t", "pts/km",
                "careful", "clk/km", "refused", "legs m", "line m");
    for (const SheetCase& c : cases) {
        for (unsigned seedOffset : c.hazards ? kSeeds : std::vector<unsigned>{0}) {
            bool sheetMet = true;
            auto goal = [&](bool met) {
                sheetMet = sheetMet && met;
                allMet = allMet && met;
                return met ? "met" : "MISSED";
            };
            trace_sheets::SheetSpec spec;
            spec.dpi = c.dpi;
            spec.depth = c.depth;
            if (c.hazards) {
                spec.hazards = Hazards::All();
                spec.hazards.faded = c.faded;
            }
            spec.seed = static_cast<unsigned>(c.dpi) + static_cast<unsigned>(c.depth) * 7 + (c.hazards ? 1000 : 0) + seedOffset;
            const trace_sheets::TestSheet sheet = trace_sheets::MakeTestSheet(spec);
            const auto view = *sis::trace::ViewOf(sheet.image);
            const double pixel = sheet.transform.a;
            const double riverLength = sis::trace::Length(sheet.river);
            const double mm = sheet.scale / 1000;
            Figures f;
            std::mt19937 random(spec.seed);
            for (int set = 0; set < kClickSets; ++set) {
                for (const std::vector<double>& run : TwoKmRuns(ClickPlaces(riverLength, random))) {
                    std::vector<Point> clicks;
                    for (double at : run)
                        clicks.push_back(trace_sheets::Along(sheet.river, at));
                    sis::trace::Options options;
                    options.scale = sheet.scale;
                    const auto start = std::chrono::steady_clock::now();
                    sis::trace::Tracer tracer(view, sheet.transform, options);
                    const sis::trace::Result result = tracer.Trace(clicks);
                    if (seedOffset == 0) {
                        runMs[c.dpi].push_back(MsSince(start));
                        const auto again = std::chrono::steady_clock::now();
                        tracer.Trace(clicks);
                        warmMs[c.dpi].push_back(MsSince(again));
                        floorMs[c.dpi].push_back(FloorMs(sheet.image, sheet.transform, clicks));
                    }
                    ++f.runs;
                    if (!result.Traced()) {
                        ++f.refused;
                        std::printf("  refused on %s %g dpi%s +%u: run %d: %s\n", DepthName(c.depth), c.dpi,
                                    c.hazards ? " hazards" : "", seedOffset, result.run + 1, result.reason.c_str());
                        continue;
                    }
                    const std::vector<Point> truth = trace_sheets::Stretch(sheet.river, run.front(), run.back());
                    for (const Point& p : result.points)
                        f.errors.push_back(trace_sheets::DistanceTo(truth, p));
                    for (const Point& p : Dense(result.points)) {
                        const double d = trace_sheets::DistanceTo(truth, p);
                        f.tracedLine.push_back(d);
                        if (d > f.tracedToTruth) {
                            f.tracedToTruth = d;
                            f.farthest = p;
                        }
                    }
                    for (const Point& p : Dense(truth))
                        f.truthToTraced = std::max(f.truthToTraced, trace_sheets::DistanceTo(result.points, p));
                    for (const Point& p : Dense(clicks))
                        f.straightErrors.push_back(trace_sheets::DistanceTo(truth, p));
                    f.points += static_cast<int>(result.points.size()) - 1;
                    f.clicks += static_cast<int>(clicks.size()) - 1;
                    f.careful += static_cast<int>(sis::trace::Thin(truth, {0.1 * mm, 2 * mm, 0.4 * mm}).size()) - 1;
                    f.tracedKm += sis::trace::Length(truth) / 1000;
                }
            }
            auto meanOf = [](const std::vector<double>& v) {
                double sum = 0;
                for (double e : v)
                    sum += e;
                return sum / static_cast<double>(std::max<std::size_t>(1, v.size()));
            };
            const double mean = meanOf(f.errors), legs = meanOf(f.tracedLine), straight = meanOf(f.straightErrors);
            const double p95 = Percentile(f.errors, 0.95);
            char name[64];
            std::snprintf(name, sizeof name, "%s %g dpi %s%s%s", DepthName(c.depth), c.dpi, c.hazards ? "hazards" : "clean",
                          c.hazards && !c.faded ? " unfaded" : "", seedOffset ? (" +" + std::to_string(seedOffset)).c_str() : "");
            std::printf("%-30s %8.2f %8.2f %8.2f %8.2f %9.1f %9.1f %8.2f %4d/%-2d %8.2f %8.2f\n", name, mean, p95,
                        f.tracedToTruth, f.truthToTraced, f.points / f.tracedKm, f.careful / f.tracedKm, f.clicks / f.tracedKm,
                        f.refused, f.runs, legs, straight);
            const double pointsRatio = static_cast<double>(f.points) / std::max(1, f.careful);
            if (f.tracedToTruth > 10)
                std::printf("  farthest from the truth at pixel %.0f, %.0f\n", (f.farthest.x - sheet.transform.c) / pixel,
                            (f.farthest.y - sheet.transform.f) / sheet.transform.e);
            if (c.hazards)
                std::printf("  goals: mean %.2f <= 1 m %s; p95 %.2f <= 2.5 m %s; Hausdorff %.2f, %.2f <= 10 m %s;",
                            mean, goal(mean <= 1), p95, goal(p95 <= 2.5), f.tracedToTruth, f.truthToTraced,
                            goal(std::max(f.tracedToTruth, f.truthToTraced) <= 10));
            else
                std::printf("  goals: mean %.2f <= 0.5 m %s; p95 %.2f <= 1 pixel (%.2f m) %s;", mean, goal(mean <= 0.5), p95,
                            pixel, goal(p95 <= pixel));
            std::printf(" legs / line's %.3f <= 0.2 %s; points / careful %.2f within 0.75..1.25 %s; refused %d %s\n",
                        legs / straight, goal(legs <= 0.2 * straight), pointsRatio,
                        goal(pointsRatio >= 0.75 && pointsRatio <= 1.25), f.refused, goal(f.refused == 0));
            ++sheets;
            sheetsMet += sheetMet ? 1 : 0;
        }
    }
    std::printf("\nsheets meeting every goal: %d of %d (each hazard sheet with seeds +0", sheetsMet, sheets);
    for (std::size_t i = 1; i < kSeeds.size(); ++i)
        std::printf(", +%u", kSeeds[i]);
    std::printf(")\n");

    std::printf("\ntime per run of about 2 km (fresh tracer), against reading its box's pixels once:\n");
    for (const auto& [dpi, ms] : runMs) {
        const double p95 = Percentile(ms, 0.95), median = Percentile(ms, 0.5), floor = Percentile(floorMs[dpi], 0.5);
        std::printf("  %g dpi: median %.1f ms, p95 %.1f ms over %zu runs; floor median %.1f ms; ratio %.2f", dpi, median,
                    p95, ms.size(), floor, median / floor);
        if (dpi >= 400)
            std::printf("; goal p95 <= 100 ms %s", timeGoal(p95 <= 100));
        std::printf("\n    again on the same tracer (its tiles kept, as a preview): median %.1f ms, p95 %.1f ms\n",
                    Percentile(warmMs[dpi], 0.5), Percentile(warmMs[dpi], 0.95));
    }

    // A scan 16,000 pixels wide: a 2 km run in its middle, its time and the memory it takes.
    std::printf("\non a scan 16,000 pixels wide (colour), a run of about 2 km in its middle:\n");
    for (double dpi : {400.0, 800.0}) {
        trace_sheets::SheetSpec spec;
        spec.dpi = dpi;
        const double pixel = 25000 * 0.0254 / dpi;
        spec.width = 16000 * pixel;
        spec.height = 1600;
        spec.seed = 77;
        const trace_sheets::TestSheet sheet = trace_sheets::MakeTestSheet(spec);
        const auto view = *sis::trace::ViewOf(sheet.image);
        const double length = sis::trace::Length(sheet.river);
        std::vector<double> ms, extraMb, heapMb;
        for (int k = 0; k < 5; ++k) {
            std::vector<Point> clicks;
            const double from = length / 2 - 1000 + 300 * k - 600;
            for (int i = 0; i <= 4; ++i)
                clicks.push_back(trace_sheets::Along(sheet.river, from + 500 * i));
            const long before = Status("VmRSS:");
            const long heapBefore = gLive;
            gPeak = heapBefore;
            ResetPeak();
            const auto start = std::chrono::steady_clock::now();
            long peak = 0;
            {
                sis::trace::Options options;
                options.scale = sheet.scale;
                sis::trace::Tracer tracer(view, sheet.transform, options);
                const auto result = tracer.Trace(clicks);
                ms.push_back(MsSince(start));
                peak = Status("VmHWM:");
                if (!result.Traced())
                    std::printf("  refused: %s\n", result.reason.c_str());
            }
            extraMb.push_back((peak - before) / 1024.0);
            heapMb.push_back(static_cast<double>(gPeak - heapBefore) / (1 << 20));
        }
        const double scanMb = static_cast<double>(sheet.image.sizeInBytes()) / (1 << 20);
        const double p95 = Percentile(ms, 0.95), rss = *std::max_element(extraMb.begin(), extraMb.end());
        const double mb = *std::max_element(heapMb.begin(), heapMb.end());
        std::printf("  %g dpi, %d x %d pixels (%.0f MB): p95 %.1f ms, goal <= 100 ms %s; extra memory at most %.1f MB on "
                    "the heap (%.3f of the scan's), goal <= 100 MB %s; resident set grew by at most %.1f MB\n",
                    dpi, sheet.image.width(), sheet.image.height(), scanMb, p95, timeGoal(p95 <= 100), mb, mb / scanMb,
                    timeGoal(mb <= 100), rss);
    }
    std::printf("\n%s\n", allMet ? "every goal met" : "some goals missed");
    return 0;
}
