// A pass stopped by SIGKILL at each kind of step, in a process of its own that journals to the
// disk as the wizard does: its journal read back, the pass resumed from it and finished over a
// GIS started afresh, and the file it saves compared byte for byte with the same pass run
// without a stop.

#include "capture/end_points.h"
#include "capture/segments.h"
#include "capture/sheet_opening.h"
#include "dataset/dataset_reader.h"
#include "dataset/pass_corrections.h"
#include "dataset/journal_file.h"
#include "dataset/pass_journal.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"
#include "support/dataset_samples.h"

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
    // The order of the members matters. The platform is built on the engine, the link on the
    // platform and the model on the state; C++ builds them in this order and destroys them in
    // reverse, so each one outlives what uses it.
    sis::Engine engine;
    sis::InProcessLinkPlatform gis{engine};
    gislink::Link link{gis};
    dataset::WorkState state;
    dataset::PassModel pass{state};
    // Set from the beginning of a segment until it is kept or discarded. A finished trace still
    // stands here until one of the two happens.
    std::optional<capture::Trace> trace;
};

// The kind is more than a label: TraceStandingAfter reads the state of the trace from it, so
// renaming a step can change what is expected of the journal. A step may hand something to a later
// one only through the PassRun, because the two can run in different processes.
struct Step {
    const char* kind;
    std::function<void(PassRun&)> act;
};

const MapPoint kA{135.5, 34.75, 0}, kB{135.6, 34.8, 0}, kC{135.7, 34.7, 0};

void TracePoint(PassRun& run, double x, double y)
{
    // Needs a trace under way, since the optional is dereferenced unchecked. After a resume it is
    // ResumedTrace that provides it.
    capture::RecordClickedPoint(run.link, run.state, *run.trace, {x, y, 0});
}

void KeepSegment(PassRun& run)
{
    auto converted = capture::ConvertSegment(run.link, run.state);
    // A failed assertion returns from here, before the model or the trace is touched.
    ASSERT_FALSE(converted.failure);
    run.pass.KeepSegment(std::move(converted.parts));
    run.trace.reset();
}

void BeginSegment(PassRun& run, std::uint8_t up, std::uint8_t down, int direction)
{
    // The two end points and the direction must be in the state before BeginTrace, which is given
    // nothing else to work from.
    run.state.gUpstreamEndPoint = up;
    run.state.gDownstreamEndPoint = down;
    capture::ChooseTraceDirection(run.state, direction);
    run.trace = capture::BeginTrace(run.state);
    capture::StartSegmentDrawing(run.link, *run.trace);
}

// The pass as the pages script it, one step of each kind at least.
const std::vector<Step>& Script()
{
    // The uninterrupted run, the child and the resumed run all take their steps from this one
    // list, so their files can differ only through the stop and the resume.
    static const std::vector<Step> steps = {
        {"begin", [](PassRun& run) { run.state.ResetForPass(); }},
        {"sheet number", [](PassRun& run) {
             run.pass.SetSheet(3, 17);
             dataset::NotePage(run.state, 3);
         }},
        {"coordinate system", [](PassRun& run) {
             // The fields are set before the page is noted; the other way round, the page would be
             // noted while the state still held the old values.
             run.state.gCoordinateSystemIndex = 0;
             run.state.gCoordinateSystem = "座標系";
             dataset::NotePage(run.state, 4);
         }},
        {"corners", [](PassRun& run) {
             // Latitude comes first here, 34.7 and then 135.5, while the clicked points give the
             // longitude first. The corners run from the south-west by way of the south-east.
             run.pass.ReplaceCorners({{{34.7, 135.5, 0}, {34.7, 135.75, 0}, {34.8, 135.75, 0}, {34.8, 135.5, 0}}});
             run.state.gCornersDone = true;
             dataset::NotePage(run.state, 5);
         }},
        {"end points started", [](PassRun& run) { run.pass.StartEndPoints(); }},
        {"end point", [](PassRun& run) {
             // A pass resumed after this step goes on over a new GIS in which this call was not
             // made, and the steps that follow must still lead to the same file.
             capture::MakeWorkOverlayForFirstEndPoint(run.link, run.state);
             capture::StoreEndPoint(run.link, run.state, kA, 12.5, 5);
         }},
        {"end point", [](PassRun& run) { capture::StoreEndPoint(run.link, run.state, kC, 9, 2); }},
        {"end point taken back", [](PassRun& run) { capture::TakeBackEndPoint(run.link, run.state); }},
        {"end point", [](PassRun& run) { capture::StoreEndPoint(run.link, run.state, kB, 3, 0); }},
        {"end point", [](PassRun& run) { capture::StoreEndPoint(run.link, run.state, kC, 7.25, 1); }},
        {"end points kept", [](PassRun& run) {
             // Three end points stand by now: kA is 1, kB is 2, in the place of the kC taken back,
             // and the second kC is 3. The trace steps below use these numbers.
             auto converted = capture::ConvertEndPoints(run.link, run.state);
             ASSERT_FALSE(converted.failure);
             run.pass.SetEndPoints(std::move(converted.parts));
             dataset::NotePage(run.state, 6);
         }},
        {"trace begun", [](PassRun& run) { BeginSegment(run, 1, 2, 0); }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.52, 34.76); }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.54, 34.77); }},
        {"traced point taken back", [](PassRun& run) {
             // Drops the point at 135.54, which leaves 135.52 and 135.56 in the first segment. If
             // a resume brought it back, the saved bytes would differ.
             capture::TakeBackTracedPoint(run.link, run.state, *run.trace);
         }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.56, 34.78); }},
        {"trace finished", [](PassRun& run) { capture::FinishTrace(run.link, run.state, *run.trace); }},
        {"segment kept", KeepSegment},
        {"trace begun", [](PassRun& run) { BeginSegment(run, 3, 2, 1); }},
        {"traced point", [](PassRun& run) { TracePoint(run, 135.65, 34.75); }},
        {"trace finished", [](PassRun& run) { capture::FinishTrace(run.link, run.state, *run.trace); }},
        {"segment discarded", [](PassRun& run) {
             // The other way for a finished trace to end: nothing goes to the model. The same pair
             // of end points, 3 and 2, is then traced again in the other direction, so a leftover
             // of this trace would show in the file.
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

// The sample sheet opened again and corrected in every way, a segment traced again and one added,
// as the main window and the segment page drive it.
const std::vector<Step>& CorrectionScript()
{
    // Being static, it can be used by the lambdas below without a capture.
    static const auto segmentPage = [](PassRun& run) {
        dataset::SettlePointTable(run.pass);
        dataset::NotePage(run.state, 6);
    };
    static const std::vector<Step> steps = {
        {"sheet opened", [](PassRun& run) {
             const dataset::Sheet sheet = dataset::ReadDataset(testing_support::SampleSheetPassBytes()).sheet.value();
             ASSERT_EQ(capture::OpenSheet(run.link, run.pass, sheet), std::nullopt);
             // The name given here has to come back from the journal as the opened sheet at every
             // stop, the first one included.
             dataset::NoteOpenedSheet(run.state, run.pass.Parts(), "sample.dat");
         }},
        {"segment deleted", [](PassRun& run) { ASSERT_TRUE(dataset::DeleteSegment(run.pass, 1)); }},
        {"location code", [](PassRun& run) { ASSERT_TRUE(dataset::SetEndPointLocation(run.pass, 2, 6)); }},
        {"elevation", [](PassRun& run) { ASSERT_TRUE(dataset::SetEndPointElevation(run.pass, 3, 321.5)); }},
        {"end point moved", [](PassRun& run) {
             // Taken as a copy from the state when the step runs, and not written as a constant:
             // after a resume the move starts from the restored point, so a point restored wrongly
             // would carry through to the file.
             const MapPoint at = run.state.gPoints[4];
             ASSERT_EQ(capture::MoveEndPointTo(run.link, run.pass, 4, {at.x + 12.5, at.y - 7.25, at.z}), std::nullopt);
         }},
        {"retrace chosen", [](PassRun& run) {
             // Segments are numbered from 1 here, since 0 stands for none when the journal is read
             // back. Segment 1 is segments[0] in the next step.
             run.pass.RetraceOnKeep(1);
             segmentPage(run);
         }},
        {"trace begun", [](PassRun& run) {
             // An end point number can carry a minus sign. Without abs, -3 cast to eight unsigned
             // bits would become 253 instead of 3.
             const auto& ends = run.pass.Parts().segments[0].points;
             BeginSegment(run, static_cast<std::uint8_t>(std::abs(ends.front().endPointNumber)),
                          static_cast<std::uint8_t>(std::abs(ends.back().endPointNumber)), 0);
         }},
        {"traced point", [](PassRun& run) { TracePoint(run, -1000.5, 14000.25); }},
        {"trace finished", [](PassRun& run) { capture::FinishTrace(run.link, run.state, *run.trace); }},
        {"segment replaced", KeepSegment},
        {"sheet shown", [](PassRun& run) {
             // Clears the choice, so that the next segment kept is added instead of replacing
             // segment 1 again.
             run.pass.RetraceOnKeep(std::nullopt);
             dataset::NoteSheetShown(run.state);
         }},
        {"segment page", segmentPage},
        {"trace begun", [](PassRun& run) { BeginSegment(run, 1, 3, 1); }},
        {"traced point", [](PassRun& run) { TracePoint(run, -2000.5, 12000.75); }},
        {"trace finished", [](PassRun& run) { capture::FinishTrace(run.link, run.state, *run.trace); }},
        {"segment kept", KeepSegment},
        {"sheet shown", [](PassRun& run) { dataset::NoteSheetShown(run.state); }},
    };
    return steps;
}

// Whether a trace is recording after step `last` (begun and not yet finished), or closed (ended,
// neither kept nor discarded).
enum class TraceAfter { None, Recording, Closed };
// Goes through the kinds from the first step on, the latest match winning. In Script(), step 14 (a
// traced point taken back) gives Recording, step 16 Closed and step 17 None. Kept, discarded and
// replaced segments all match by their prefix; "segment deleted" and "segment page" match too, but
// stand where no trace is open.
TraceAfter TraceStandingAfter(const std::vector<Step>& script, std::size_t last)
{
    TraceAfter standing = TraceAfter::None;
    for (std::size_t k = 0; k <= last; ++k) {
        // Made a std::string so that == compares the text and not the addresses.
        const std::string kind = script[k].kind;
        if (kind == "trace begun")
            standing = TraceAfter::Recording;
        else if (kind == "trace finished")
            standing = TraceAfter::Closed;
        else if (kind.starts_with("segment"))
            standing = TraceAfter::None;
    }
    return standing;
}

std::string Uninterrupted(const std::vector<Step>& script)
{
    PassRun run;
    for (const Step& step : script)
        step.act(run);
    // A pass that gives no file comes out as an empty string, which the caller refuses as an
    // expected result.
    return run.pass.FileBytes().value_or("");
}

class JournalStopTest : public ::testing::Test {
protected:
    JournalStopTest()
        : folder_(std::filesystem::temp_directory_path() / ("journal-stop-" + std::to_string(::getpid())))
    {
        // A process number can come round again, so a folder left by an earlier run is removed
        // before this one is prepared.
        std::filesystem::remove_all(folder_);
        dataset::PrepareJournalFolder(folder_);
    }
    ~JournalStopTest() override { std::filesystem::remove_all(folder_); }

    // The pass in a child that says after each step how far it got, killed once step `stop` is done.
    void RunUntilKilledAfter(const std::vector<Step>& script, std::size_t stop)
    {
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(told[0]);
            PassRun run;
            // The state gets only a plain pointer, so this owner has to live as long as the steps
            // run. The child leaves by _exit or SIGKILL, neither of which runs destructors, so it
            // cannot remove the folder that the parent still reads.
            auto file = dataset::JournalFile::Begin(Path(), 1767225600);
            if (!file)
                ::_exit(3);
            run.state.journal = file.get();
            for (std::size_t k = 0; k < script.size(); ++k) {
                script[k].act(run);
                const char done = 1;
                // Sent only once the step has returned. What the step journaled must have left the
                // process by then, because SIGKILL gives no chance to write out a buffer.
                if (::write(told[1], &done, 1) != 1)
                    ::_exit(4);
                // Holds the child here until it is killed, so the journal can contain nothing of
                // the next step.
                if (k == stop)
                    ::pause();
            }
            ::_exit(0);
        }
        ::close(told[1]);
        char done = 0;
        // One byte per step: a stop at step 5 waits for six. The parent has closed its own writing
        // end, so if the child dies early, read returns 0 instead of waiting forever.
        for (std::size_t k = 0; k <= stop; ++k)
            ASSERT_EQ(::read(told[0], &done, 1), 1) << "the child stopped before step " << k;
        ::close(told[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the journal is read, and leaves no zombie
        // behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    // Each step of the script in turn the last one done before SIGKILL: the journal read from the
    // disk, the pass put back over a GIS started afresh as Resume puts it, and finished.
    void KillAfterEachStepResumeAndFinish(const std::vector<Step>& script, const std::string& opened)
    {
        const std::string expected = Uninterrupted(script);
        // Without this, two passes that both gave no file would compare as equal.
        ASSERT_FALSE(expected.empty());
        // The last step is left out so that the resumed pass still has one to do: the 27 steps of
        // Script() give 26 stops.
        for (std::size_t stop = 0; stop + 1 < script.size(); ++stop) {
            SCOPED_TRACE("killed after step " + std::to_string(stop) + ", " + script[stop].kind);
            RunUntilKilledAfter(script, stop);
            const dataset::JournalBytes bytes = dataset::ReadJournalFile(Path());
            ASSERT_TRUE(bytes.exists);
            const dataset::JournalReadResult read = dataset::ReadJournal(bytes.bytes);
            ASSERT_EQ(read.verdict, dataset::JournalVerdict::Read)
                << (read.findings.empty() ? "" : read.findings[0].message);
            // The child was killed while it paused between two steps, not in the middle of a
            // write, so the journal must end on a whole record.
            EXPECT_FALSE(read.pass->tornTail);
            EXPECT_EQ(read.pass->opened, opened);

            PassRun run;
            // The model was built on run.state, so the state read back is assigned into that same
            // object and the model sees it.
            run.state = read.pass->state;
            run.pass.SetParts(read.pass->parts);
            // Needed for a stop between "retrace chosen" and "segment replaced": without it, the
            // segment kept next would be added instead of replacing segment 1.
            if (read.pass->retrace != 0)
                run.pass.RetraceOnKeep(read.pass->retrace);
            // The journal itself says whether a trace was under way or waited to be kept, as
            // Resume reads it.
            const TraceAfter standing = TraceStandingAfter(script, stop);
            EXPECT_EQ(read.pass->tracing, standing == TraceAfter::Recording);
            EXPECT_EQ(read.pass->traceClosed, standing == TraceAfter::Closed);
            // Only a recording trace has to be put back, since the steps after it dereference it.
            // After a closed one the script goes straight on to keep or discard, which work from
            // the state and reset an optional that may already be empty.
            if (read.pass->tracing)
                run.trace = capture::ResumedTrace(run.state);
            for (std::size_t k = stop + 1; k < script.size(); ++k)
                script[k].act(run);
            EXPECT_EQ(run.pass.FileBytes().value_or(""), expected);
        }
    }

    // The process number went into folder_ before the fork, so the child writes to the same path
    // that the parent reads.
    std::filesystem::path Path() const { return folder_ / dataset::kJournalName; }

    std::filesystem::path folder_;
};

TEST_F(JournalStopTest, APassKilledAfterAnyStepResumesAndSavesTheBytesOfTheUninterruptedPass)
{
    KillAfterEachStepResumeAndFinish(Script(), "");
}

// A sheet opened again: a crash during any correction comes back with the corrections before it.
TEST_F(JournalStopTest, ASheetOpenedAgainKilledAfterAnyCorrectionResumesAndSavesTheUninterruptedCorrections)
{
    KillAfterEachStepResumeAndFinish(CorrectionScript(), "sample.dat");
}

}  // namespace
