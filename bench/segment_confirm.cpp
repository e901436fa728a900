// Confirming a traced segment of 10,000 points (ConvertSegment: per point the GIS taken over, the
// position converted, the reply parsed, the GIS released with 1, the point made) against the
// bare round trips it needs: every window message and atom call it made, replayed alone in the
// same order, the messages being ones the GIS answers at once without doing anything.
// Prints the ratio; the goal is at most 1.3. Run it as build/default/bench/segment_confirm.

#include "bench_support.h"
#include "capture/segments.h"
#include "dataset/work_state.h"
#include "gislink/link.h"
#include "sis_child.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 10000;
constexpr const char* kBare = "bare_round_trips";
constexpr const char* kConfirm = "segment_confirmation";
constexpr int kRounds = 10;
// No link message has this number: the GIS answers it with 0 straight away.
constexpr std::uint32_t kUnhandledMessage = 0x0400;

// Passes every call through to the socket platform and, while recording, notes the window
// messages and atom calls in their order, with the texts the atoms were made from.
class RecordingPlatform final : public gislink::LinkPlatform {
public:
    struct Call {
        enum class Kind { Send, AtomFromText, TextFromAtom } kind;
        std::string text;
    };

    explicit RecordingPlatform(gislink::LinkPlatform& inner) : inner_(inner) {}

    bool recording = false;
    std::vector<Call> calls;

    gislink::WindowHandle FindWindowByClass(std::string_view c, std::string_view t) override
    {
        return inner_.FindWindowByClass(c, t);
    }
    std::uint32_t RegisterMessage(std::string_view name) override { return inner_.RegisterMessage(name); }
    std::int32_t SendMessageTo(gislink::WindowHandle w, std::uint32_t m, std::uint32_t wp, std::int32_t lp) override
    {
        if (recording)
            calls.push_back({Call::Kind::Send, {}});
        return inner_.SendMessageTo(w, m, wp, lp);
    }
    gislink::Atom AtomFromText(std::string_view text) override
    {
        if (recording)
            calls.push_back({Call::Kind::AtomFromText, std::string(text)});
        return inner_.AtomFromText(text);
    }
    std::int16_t TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size) override
    {
        if (recording)
            calls.push_back({Call::Kind::TextFromAtom, {}});
        return inner_.TextFromAtom(atom, buffer, size);
    }
    void ProcessPendingEvents() override { inner_.ProcessPendingEvents(); }
    void ShowNotLinkedBox() override { inner_.ShowNotLinkedBox(); }
    void SetForegroundWindow(gislink::WindowHandle w) override { inner_.SetForegroundWindow(w); }
    bool WindowExists(gislink::WindowHandle w) override { return inner_.WindowExists(w); }
    std::string Utf8ToAnsi(std::string_view s) override { return inner_.Utf8ToAnsi(s); }
    std::string AnsiToUtf8(std::string_view s) override { return inner_.AnsiToUtf8(s); }

private:
    gislink::LinkPlatform& inner_;
};

// A segment traced from end point 1 (upstream) to end point 2, just before its confirmation.
dataset::WorkState TracedSegment()
{
    dataset::WorkState state;
    state.gAreaColumn = 3;
    state.gAreaRow = 4;
    state.gCoordinateSystem = "19座標系 I";
    state.gEndPointLocation.Grow(2);
    state.gEndPointLocation[1] = 1;
    state.gEndPointLocation[2] = 2;
    state.gUpstreamEndPoint = 1;
    state.gDownstreamEndPoint = 2;
    state.gTraceFromEndPoint = 1;
    state.gTraceToEndPoint = 2;
    state.gSegmentPointCount.Grow(1);
    state.gSegmentPointCount[1] = kPoints;
    state.gPoints.Grow(kPoints);
    for (std::size_t n = 1; n <= kPoints; ++n)
        state.gPoints[n] = {22916.2436 + 0.5 * static_cast<double>(n), 11543.6883 + 0.25 * static_cast<double>(n),
                            n % 100 == 0 ? 12.5 : -99};
    return state;
}

}  // namespace

int main(int argc, char** argv)
{
    PinToThisCpu();

    SisChild gis;
    RecordingPlatform platform(gis.Platform());
    if (!gis.Link(&platform))
        return 1;
    const dataset::WorkState state = TracedSegment();

    // One confirmation, recorded, gives the calls the bare side replays.
    platform.recording = true;
    benchmark::DoNotOptimize(capture::ConvertSegment(gis.GisLink(), state));
    platform.recording = false;
    const std::vector<RecordingPlatform::Call> calls = std::move(platform.calls);

    const auto confirm = [&](benchmark::State& s) {
        for (auto _ : s)
            benchmark::DoNotOptimize(capture::ConvertSegment(gis.GisLink(), state));
    };
    const auto bare = [&](benchmark::State& s) {
        winmsg::SocketLinkPlatform& link = gis.Platform();
        const gislink::WindowHandle window = gis.GisLink().State().gisWindow;
        char reply[gislink::kReplyBufferSize];
        for (auto _ : s) {
            gislink::Atom atom = 0;
            for (const RecordingPlatform::Call& call : calls)
                switch (call.kind) {
                case RecordingPlatform::Call::Kind::Send:
                    benchmark::DoNotOptimize(link.SendMessageTo(window, kUnhandledMessage, 0, gis.OwnWindow()));
                    break;
                case RecordingPlatform::Call::Kind::AtomFromText: atom = link.AtomFromText(call.text); break;
                // Reading the atom takes it out of the table, as the GIS takes a command's atom.
                case RecordingPlatform::Call::Kind::TextFromAtom:
                    benchmark::DoNotOptimize(link.TextFromAtom(atom, reply, gislink::kReplyBufferSize));
                    break;
                }
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark(kBare, bare)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(kConfirm, confirm)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::size_t messages = 0, atomCalls = 0;
    for (const RecordingPlatform::Call& call : calls)
        ++(call.kind == RecordingPlatform::Call::Kind::Send ? messages : atomCalls);
    if (reporter.best.contains(kBare) && reporter.best.contains(kConfirm))
        std::printf("confirming a segment of %d points / its %zu messages and %zu atom calls alone (best of %d rounds): "
                    "%.1f ms / %.1f ms = %.2f (goal <= 1.3)\n",
                    kPoints, messages, atomCalls, kRounds, reporter.best[kConfirm], reporter.best[kBare],
                    reporter.best[kConfirm] / reporter.best[kBare]);
    return 0;
}
