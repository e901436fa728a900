// A pass of 32,000 traced points (100 segments of 320, each traced click by click with its legs
// drawn, converted by the GIS and kept) with its journal written to the disk as the wizard
// writes it, against the same pass with no journal. The GIS is a headless sis over the socket
// layer, as the user meets it. Prints the ratio; the goal is at most 1.1. Run it as
// build/default/bench/journal_pass.

#include "bench_support.h"
#include "capture/segments.h"
#include "dataset/journal_file.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "sis_child.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSegments = 100;
constexpr int kPointsPerSegment = 320;  // both ends included
constexpr int kRounds = 3;
constexpr const char* kBare = "pass_without_journal";
constexpr const char* kJournaled = "pass_journaled";

// The work state as the end point page leaves it: two end points, counted and in the dataset.
void StartPass(dataset::WorkState& state, dataset::PassModel& pass)
{
    state = {};
    state.gAreaColumn = 3;
    state.gAreaRow = 4;
    state.gCoordinateSystem = "19座標系 I";
    state.gPoints.Grow(2);
    state.gPoints[1] = {22916.2436, 11543.6883, 12.5};
    state.gPoints[2] = {22916.2436 + 2000, 11543.6883 + 1000, 3};
    state.gEndPointLocation.Grow(2);
    state.gEndPointLocation[1] = 1;
    state.gEndPointLocation[2] = 2;
    state.gEndPointCount = 2;
    state.gPointCount = 2;
    state.gUpstreamEndPoint = 1;
    state.gDownstreamEndPoint = 2;
    pass.SetParts({});
    pass.SetEndPoints({{1, {34.75, 135.5, 12.5}, 1, 0}, {2, {34.8, 135.6, 3}, 2, 0}});
}

// Every segment traced, confirmed and kept; false when the GIS refused a conversion.
bool TraceThePass(gislink::Link& link, dataset::WorkState& state, dataset::PassModel& pass)
{
    for (int s = 0; s < kSegments; ++s) {
        capture::ChooseTraceDirection(state, 0);
        capture::Trace trace = capture::BeginTrace(state);
        for (int p = 1; p < kPointsPerSegment - 1; ++p)
            capture::RecordClickedPoint(link, state, trace,
                                        {22916.2436 + 6.0 * p, 11543.6883 + 3.0 * p + 0.5 * s, 0});
        capture::FinishTrace(link, state, trace);
        auto converted = capture::ConvertSegment(link, state);
        if (converted.failure)
            return false;
        pass.KeepSegment(std::move(converted.parts));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    PinToThisCpu();
    SisChild gis;
    if (!gis.Link())
        return 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("journal-bench-" + std::to_string(::getpid()));
    if (const auto refused = dataset::PrepareJournalFolder(folder)) {
        std::fprintf(stderr, "journal_pass: %s\n", refused->c_str());
        return 1;
    }
    dataset::WorkState state;
    dataset::PassModel pass(state);
    bool failed = false;

    const auto bare = [&](benchmark::State& s) {
        for (auto _ : s) {
            s.PauseTiming();
            StartPass(state, pass);
            s.ResumeTiming();
            failed = !TraceThePass(gis.GisLink(), state, pass) || failed;
        }
    };
    const auto journaled = [&](benchmark::State& s) {
        for (auto _ : s) {
            s.PauseTiming();
            StartPass(state, pass);
            s.ResumeTiming();
            auto file = dataset::JournalFile::Begin(folder / dataset::kJournalName, 1767225600);
            state.journal = file.get();
            dataset::NoteState(state);
            failed = !file || !TraceThePass(gis.GisLink(), state, pass) || failed;
            // The pass is over only once its journal is on the disk.
            file.reset();
            state.journal = nullptr;
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark(kBare, bare)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(kJournaled, journaled)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto journalBytes = std::filesystem::file_size(folder / dataset::kJournalName);
    std::filesystem::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "journal_pass: the GIS refused a conversion\n");
        return 1;
    }
    if (reporter.best.contains(kBare) && reporter.best.contains(kJournaled))
        std::printf("a pass of %d points journaled (%ju bytes) / without a journal (best of %d rounds): "
                    "%.1f ms / %.1f ms = %.3f (goal <= 1.1)\n",
                    kSegments * kPointsPerSegment, static_cast<std::uintmax_t>(journalBytes), kRounds,
                    reporter.best[kJournaled], reporter.best[kBare], reporter.best[kJournaled] / reporter.best[kBare]);
    return 0;
}
