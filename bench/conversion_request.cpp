// One coordinate conversion asked of the GIS over the link, against one request the GIS answers
// with nothing: what a conversion adds to the link's own cost. Prints the ratio. Run it as
// build/default/bench/conversion_request.

#include "gislink/commands.h"
#include "gislink/link.h"
#include "bench_support.h"
#include "winmsg/endpoint.h"
#include "winmsg/private_dir.h"
#include "winmsg/socket_link_platform.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr const char* kEmpty = "empty_request";
constexpr const char* kConversion = "conversion_request";
constexpr int kRounds = 5;

}  // namespace

int main(int argc, char** argv)
{
    PinToThisCpu();

    char dir[] = "/tmp/sis-bench-XXXXXX";
    if (!::mkdtemp(dir))
        return 1;
    ::setenv(winmsg::kDirectoryVariable, dir, 1);

    pid_t gis = 0;
    char path[] = SIS_PATH;
    char headless[] = "--headless";
    char noOpen[] = "--no-auto-open";
    char log[] = "--log";
    char devNull[] = "/dev/null";
    char* gisArgs[] = {path, headless, noOpen, log, devNull, nullptr};
    if (::posix_spawn(&gis, path, nullptr, nullptr, gisArgs, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", path);
        return 1;
    }

    winmsg::Endpoint endpoint;
    winmsg::SocketLinkPlatform platform(endpoint);
    gislink::UseLinkPlatform(platform);
    const auto own = platform.CreateOwnWindow("Bench", "bench", [](const winmsg::Message&, winmsg::Delivery&) { return 0; });
    gislink::WindowHandle linked = 0;
    for (int i = 0; i < 100 && linked == 0; ++i) {
        linked = gislink::GisLinkConnect(own);
        if (linked == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (linked == 0) {
        std::fprintf(stderr, "the GIS did not start\n");
        return 1;
    }
    gislink::GisTakeOver();

    const auto empty = [](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(gislink::GisGetHook());
    };
    const auto conversion = [](benchmark::State& state) {
        double x = 22916.2436;
        for (auto _ : state) {
            x += 0.001;  // a fresh position each time, as the pages convert them
            benchmark::DoNotOptimize(gislink::GisGetLatLonHgtFromAxes(x, 11543.6883, 0, "19座標系 I"));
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

    gislink::GisRelease(1);
    ::kill(gis, SIGTERM);
    ::waitpid(gis, nullptr, 0);
    std::filesystem::remove_all(dir);
    return 0;
}
