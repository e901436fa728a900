// One coordinate conversion asked of the GIS over the link, against one request the GIS answers
// with nothing: what a conversion adds to the link's own cost. Prints the ratio. Run it as
// build/default/bench/conversion_request.

#include "gislink/commands.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"
#include "bench_support.h"
#include "sis_child.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr const char* kEmpty = "empty_request";
constexpr const char* kConversion = "conversion_request";
constexpr int kRounds = 5;

}  // namespace

int main(int argc, char** argv)
{
    PinToThisCpu();

    SisChild gis;
    if (!gis.Link())
        return 1;
    gislink::TakenOver held(gis.GisLink());

    const auto empty = [&gis](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(gislink::GisGetHook(gis.GisLink()));
    };
    const auto conversion = [&gis](benchmark::State& state) {
        double x = 22916.2436;
        for (auto _ : state) {
            x += 0.001;  // a fresh position each time, as the pages convert them
            benchmark::DoNotOptimize(gislink::GisGetLatLonHgtFromAxes(gis.GisLink(), x, 11543.6883, 0, "19座標系 I"));
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark(kEmpty, empty);
        benchmark::RegisterBenchmark(kConversion, conversion);
    }
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.best.contains(kEmpty) && reporter.best.contains(kConversion))
        std::printf("conversion request / empty request (best of %d rounds): %.0f ns / %.0f ns = %.2f\n", kRounds,
                    reporter.best[kConversion], reporter.best[kEmpty], reporter.best[kConversion] / reporter.best[kEmpty]);

    return 0;
}
