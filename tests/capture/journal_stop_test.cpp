// A pass stopped by SIGKILL at each kind of step, in a process of its own that journals to the
// disk as the wizard does: its journal read back, the pass resumed from it and finished over a
// GIS started afresh, and the file it saves compared byte for byte with the same pass run
// without a stop.

#include "capture/end_points.h"
#include "capture/segments.h"
#include "dataset/journal_file.h"
#include "dataset/pass_journal.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using geometry::MapPoint;

// One run of the pass: a GIS in the process, the work state, the model, and a trace under way.
struct PassRun {
    PassRun()
    {
        engine.Settings().snapDistance = 0.001;
        gislink::GisLinkConnect(link, 0x0BEE);
    }
    sis::Engine engine;
    sis::InProcessLinkPlatform gis{engine};
    gislink::Link link{gis};
    dataset::WorkState state;
    dataset::PassModel pass{state};
    std::optional<capture::Trace> trace;
};

struct Step {
    const char* kind;
    std::function<void(PassRun&)> act;
};

const MapPoint kA{135.5, 34.75, 0}, kB{135.6, 34.8, 0}, kC{135.7, 34.7, 0};

void TracePoint(PassRun& run, double x, double y)
{
    capture::RecordClickedPoint(run.link, run.state, *run.trace, {x, y, 0});
}

void KeepSegment(PassRun& run)
{
    auto converted = capture::ConvertSegment(run.link, run.state);
    ASSERT_FALSE(converted.failure);
    run.pass.KeepSegment(std::move(converted.parts));
    run.trace.reset();
}

void BeginSegment(PassRun& run, std::uint8_t up, std::uint8_t down, int direction)
{
    run.state.gUpstreamEndPoint = up;
    run.state.gDownstreamEndPoint = down;
    capture::ChooseTraceDirection(run.state, direction);
    run.trace = capture::BeginTrace(run.state);
    capture::StartSegmentDrawing(run.link, *run.trace);
}

// The pass as the pages script it, one step of each kind at least.
const std::vector<Step>& Script()
{
    static const std::vector<Step> steps = {
        {"begin", [](PassRun& run) { run.state.ResetForPass(); }},
        {"sheet number", [](PassRun& run) {
             run.pass.SetSheet(3, 17);
             dataset::NotePage(run.state, 3);
         }},
        {"coordinate system", [](PassRun& run) {
             run.state.gCoordinateSystemIndex = 0;
             run.state.gCoordinateSystem = "座標系";
             dataset::NotePage(run.state, 4);
         }},
        {"corners", [](PassRun& run) {
             run.pass.ReplaceCorners({{{34.7, 135.5, 0}, {34.7, 135.75, 0}, {34.8, 135.75, 0}, {34.8, 135.5, 0}}});
             run.state.gCornersDone = true;
             dataset::NotePage(run.state, 5);
         }},
        {"end points started", [](PassRun& run) { run.pass.StartEndPoints(); }},
        {"end point", [](PassRun& run) {
             capture::MakeWorkOverlayForFirstEndPoint(run.link, run.state);
             capture::StoreEndPoint(run.link, run.state, kA, 12.5, 5);
         }},
        {"end point", [](PassRun& run) { capture::StoreEndPoint(run.link, run.state, kC, 9, 2); }},
        {"end point taken back", [](PassRun& run) { capture::TakeBackEndPoint(run.link, run.state); }},
        {"end point", [](PassRun& run) { capture::StoreEndPoint(run.link, run.state, kB, 3, 0); }},
        {"end point", [](PassRun& run) { capture::StoreEndPoint(run.link, run.state, kC, 7.25, 1); }},
        {"end points kept", [](PassRun& run) {
             auto converted = capture::ConvertEndPoints(run.link, run.state);
             ASSERT_FALSE(converted.failure);
             run.pass.SetEndPoints(std::move(converted.parts));
             dataset::NotePage(run.state, 6);
         }},
        {"trace begun", [](PassRun& run) { BeginSegment(run, 1, 2, 0); }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.52, 34.76); }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.54, 34.77); }},
        {"traced point taken back", [](PassRun& run) {
             capture::TakeBackTracedPoint(run.link, run.state, *run.trace);
         }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.56, 34.78); }},
        {"trace finished", [](PassRun& run) { capture::FinishTrace(run.link, run.state, *run.trace); }},
        {"segment kept", KeepSegment},
        {"trace begun", [](PassRun& run) { BeginSegment(run, 3, 2, 1); }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.65, 34.75); }},
        {"trace finished", [](PassRun& run) { capture::FinishTrace(run.link, run.state, *run.trace); }},
        {"segment discarded", [](PassRun& run) {
             capture::DiscardSegmentDrawing(run.link, run.state);
             run.trace.reset();
         }},
        {"trace begun", [](PassRun& run) { BeginSegment(run, 3, 2, 0); }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.68, 34.72); }},
        {"trace finished", [](PassRun& run) { capture::FinishTrace(run.link, run.state, *run.trace); }},
        {"segment kept", KeepSegment},
        {"save page", [](PassRun& run) { dataset::NotePage(run.state, 7); }},
    };
    return steps;
}

// Whether a trace is recording after step `last`: begun and not yet finished.
bool TraceUnderWay(std::size_t last)
{
    bool under = false;
    for (std::size_t k = 0; k <= last; ++k) {
        const std::string kind = Script()[k].kind;
        if (kind == "trace begun")
            under = true;
        if (kind == "trace finished")
            under = false;
    }
    return under;
}

std::string Uninterrupted()
{
    PassRun run;
    for (const Step& step : Script())
        step.act(run);
    return run.pass.FileBytes().value_or("");
}

class JournalStopTest : public ::testing::Test {
protected:
    JournalStopTest()
        : folder_(std::filesystem::temp_directory_path() / ("journal-stop-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder_);
        dataset::PrepareJournalFolder(folder_);
    }
    ~JournalStopTest() override { std::filesystem::remove_all(folder_); }

    // The pass in a child that says after each step how far it got, killed once step `stop` is done.
    void RunUntilKilledAfter(std::size_t stop)
    {
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(told[0]);
            PassRun run;
            auto file = dataset::JournalFile::Begin(Path(), 1767225600);
            if (!file)
                ::_exit(3);
            run.state.journal = file.get();
            for (std::size_t k = 0; k < Script().size(); ++k) {
                Script()[k].act(run);
                const char done = 1;
                if (::write(told[1], &done, 1) != 1)
                    ::_exit(4);
                if (k == stop)
                    ::pause();
            }
            ::_exit(0);
        }
        ::close(told[1]);
        char done = 0;
        for (std::size_t k = 0; k <= stop; ++k)
            ASSERT_EQ(::read(told[0], &done, 1), 1) << "the child stopped before step " << k;
        ::close(told[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    std::filesystem::path Path() const { return folder_ / dataset::kJournalName; }

    std::filesystem::path folder_;
};

TEST_F(JournalStopTest, APassKilledAfterAnyStepResumesAndSavesTheBytesOfTheUninterruptedPass)
{
    const std::string expected = Uninterrupted();
    ASSERT_FALSE(expected.empty());
    for (std::size_t stop = 0; stop + 1 < Script().size(); ++stop) {
        SCOPED_TRACE("killed after step " + std::to_string(stop) + ", " + Script()[stop].kind);
        RunUntilKilledAfter(stop);
        const dataset::JournalBytes bytes = dataset::ReadJournalFile(Path());
        ASSERT_TRUE(bytes.exists);
        const dataset::JournalReadResult read = dataset::ReadJournal(bytes.bytes);
        ASSERT_EQ(read.verdict, dataset::JournalVerdict::Read);
        EXPECT_FALSE(read.pass->tornTail);

        // A GIS started afresh, the pass put back and finished.
        PassRun run;
        run.state = read.pass->state;
        run.pass.SetParts(read.pass->parts);
        // The journal itself says whether a trace was under way, as Resume reads it.
        EXPECT_EQ(read.pass->tracing, TraceUnderWay(stop));
        if (read.pass->tracing)
            run.trace = capture::ResumedTrace(run.state);
        for (std::size_t k = stop + 1; k < Script().size(); ++k)
            Script()[k].act(run);
        EXPECT_EQ(run.pass.FileBytes().value_or(""), expected);
    }
}

}  // namespace
