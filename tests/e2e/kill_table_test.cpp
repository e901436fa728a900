// A pass stopped at each kind of step — the wizard killed, sent SIGTERM, the GIS killed, the X
// server ended — then everything stopped started again, the journal's offer taken (Resume), the
// pass finished and saved: the file is byte for byte the uninterrupted pass's.
//
// The wizard runs as a process of its own: this test program again, in its driver mode, on a
// private X screen, with its own `sis`, its journal in a data folder the two runs share.

#include "whole_sheet_fixture.h"
#include "x_session.h"

#include "program_signals.h"
#include "shell/pass_journal_keeper.h"

#include <QTimer>

#include <csignal>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <thread>

namespace e2e {
namespace {

// Where the scripted pass is stopped.
enum class Stop { Corner, PageTurn, EndPoint, KeptSegment, TracedPoint };
enum class How { Kill9, Sigterm, GisKilled, XServerEnded };

const char* const kRowVariable = "SORVANTA_KILL_TABLE_STOP";
const char* const kSaveVariable = "SORVANTA_KILL_TABLE_SAVE";
const char* const kStopsHere = "stopped here\n";

// The driver: with the stop's number alone it runs the pass up to the stop and waits there to be
// stopped; with a file to save too, it takes the journal's offer and finishes the pass there.
class KillTableDriver : public WholeSheetTest {
protected:
    shell::PassJournalKeeper* Journal() override { return &journal_; }

    void SetUp() override
    {
        const char* row = std::getenv(kRowVariable);
        if (!row)
            GTEST_SKIP() << "run by the kill table only";
        stop_ = static_cast<Stop>(std::atoi(row));
        if (const char* save = std::getenv(kSaveVariable))
            saveTo_ = save;
        if (Resuming())
            desktop_.boxAnswers = {desktop::BoxAnswer::Resume};
        WholeSheetTest::SetUp();
        program::HandleSessionSignals([this] { journal_.Sync(); });
        std::fprintf(stderr, "sis pid %d\n", static_cast<int>(gis_->Pid()));
        std::fflush(stderr);
    }

    bool Resuming() const { return !saveTo_.empty(); }
    // This phase is where the first run stops: it reaches the stop and waits.
    bool StopsAt(Stop phase) const { return !Resuming() && stop_ == phase; }
    // This phase was done before the stop: the resumed pass has it.
    bool Done(Stop phase) const { return Resuming() && phase < stop_; }
    bool PicksUpAt(Stop phase) const { return Resuming() && phase == stop_; }

    // Once `reached` holds (checked while a pick waits, too), the journal is on the disk and the
    // test is told; the process then waits to be stopped.
    void AnnounceWhen(std::function<bool()> reached)
    {
        auto* check = new QTimer(main_.get());
        QObject::connect(check, &QTimer::timeout, check, [this, check, reached] {
            if (!reached())
                return;
            check->stop();
            journal_.Sync();
            std::fputs(kStopsHere, stderr);
            std::fflush(stderr);
        });
        check->start(20);
    }
    [[noreturn]] void WaitToBeStopped()
    {
        for (;;)
            QTest::qWait(1000);
    }

    void Pass();

    shell::PassJournalKeeper journal_;
    Stop stop_ = Stop::Corner;
    std::string saveTo_;
};

void KillTableDriver::Pass()
{
    if (Resuming()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return main_->CurrentPass().CurrentPage() != nullptr; }, 10000));
        ASSERT_EQ(desktop_.boxes.size(), 1u);
        EXPECT_EQ(desktop_.boxes[0].box.buttons, desktop::BoxButtons::ResumeDiscardLater);
    }

    // The corners, picked.
    if (!Done(Stop::Corner) && !PicksUpAt(Stop::Corner)) {
        capture_pages::frmCorners& corners = UpToTheCornersPage();
        std::string clicks;
        for (const At& corner : kCorners)
            clicks += Click(corner);
        gis_->Write(clicks);
        Press(&corners, Qt::Key_Return);
        ASSERT_EQ(main_->lstCorners->count(), 4);
        if (StopsAt(Stop::Corner)) {
            AnnounceWhen([] { return true; });
            WaitToBeStopped();
        }
    }
    // The page turned to the end points.
    if (!Done(Stop::PageTurn) && !PicksUpAt(Stop::PageTurn)) {
        ASSERT_EQ(main_->lstCorners->count(), 4);
        ClickOn(Page<capture_pages::frmCorners>(WizardStep::Corners).cmdNext);
        Page<capture_pages::frmEndPointMain>(WizardStep::EndPoints);
        if (StopsAt(Stop::PageTurn)) {
            AnnounceWhen([] { return true; });
            WaitToBeStopped();
        }
    }
    // The end points; the fourth is taken back, its number going to the next.
    if (!Done(Stop::EndPoint)) {
        auto& ends = Page<capture_pages::frmEndPointMain>(WizardStep::EndPoints);
        const std::string first = Click(kE3) + Click(kE4);
        const std::string rest = Click(kE5) + Click(kE10) + "back\n" + Click(kE6) + Click(kE12) + "esc\n";
        const std::deque<capture_test::ModalStep> firstAnswers{ChooseLocation(0), TypeElevation("250"),
                                                                  ChooseLocation(3), TypeElevation("300")};
        const std::deque<capture_test::ModalStep> restAnswers{
            ChooseLocation(0), TypeElevation("140"), ChooseLocation(1), TypeElevation("95"),
            ChooseLocation(6), TypeElevation("60"),  ChooseLocation(2), TypeElevation("210")};
        if (StopsAt(Stop::EndPoint)) {
            gis_->Write(first);
            AnswerModals(firstAnswers);
            AnnounceWhen([this] { return state_.gEndPointCount == 2; });
            ClickOn(ends.cmdStart);
            WaitToBeStopped();
        }
        if (PicksUpAt(Stop::EndPoint)) {
            ASSERT_EQ(state_.gEndPointCount, 2);
            gis_->Write(rest);
            AnswerModals(restAnswers);
        } else {
            gis_->Write(first + rest);
            std::deque<capture_test::ModalStep> all = firstAnswers;
            all.insert(all.end(), restAnswers.begin(), restAnswers.end());
            AnswerModals(all);
        }
        ClickOn(ends.cmdStart);
        ASSERT_EQ(state_.gEndPointCount, 5);
        ClickOn(ends.cmdNext);
    }
    // Segment 1: end point 3 down to 5 with an elevation point; kept.
    if (!Done(Stop::KeptSegment) && !PicksUpAt(Stop::KeptSegment)) {
        auto& trace = Page<capture_pages::frmTraceMain>(WizardStep::Trace);
        desktop_.boxAnswers = {desktop::BoxAnswer::Yes};
        AnswerModals({TypeElevation("184.5")});
        ClickOn(Trace(trace, kE3, kE5, 0,
                      "click -3068.341 14479.221\nenter\nclick -2097.221 13955.619\nclick -1176.196 13309.844\nesc\n")
                    .cmdOK);
        ASSERT_EQ(state_.gSegmentCount, 1);
        if (StopsAt(Stop::KeptSegment)) {
            AnnounceWhen([] { return true; });
            WaitToBeStopped();
        }
    }
    // Segment 2: from end point 5 up to end point 4 (direction B), stopped after two traced points.
    if (!Done(Stop::TracedPoint)) {
        const std::string first = "click -203.071 14394.072\nclick -322.714 15789.583\n";
        const std::string rest = "click -49.076 17201.613\nesc\n";
        if (PicksUpAt(Stop::TracedPoint)) {
            // The trace under way comes back with its two points; Start goes on from the last.
            ClickOn(TraceAgain(rest).cmdOK);
        } else {
            auto& trace = Page<capture_pages::frmTraceMain>(WizardStep::Trace);
            if (StopsAt(Stop::TracedPoint)) {
                gis_->Write(Click(kE4) + Click(kE5));
                ClickOn(trace.cmdStart);
                auto& dialog = Up<capture_pages::frmTraceDir>("frmTraceDir");
                Press(dialog.cboTraceDir, Qt::Key_Down);
                Press(dialog.cboTraceDir, Qt::Key_Down);
                ClickOn(dialog.cmdOK);
                // Start of the trace plus the two clicks.
                AnnounceWhen([this] {
                    return state_.gSegmentPointCount.Size() >= 2 && state_.gSegmentPointCount[2] == 3;
                });
                TraceAgain(first);
                WaitToBeStopped();
            }
            ClickOn(Trace(trace, kE4, kE5, 1, first + rest).cmdOK);
        }
        ASSERT_EQ(state_.gSegmentCount, 2);
    }
    // Segment 3, then the save.
    auto& trace = Page<capture_pages::frmTraceMain>(WizardStep::Trace);
    KeepTheLastSegment(trace);
    ASSERT_EQ(state_.gSegmentCount, 3);
    ClickOn(trace.cmdNext);
    const std::string saved = Save();
    std::ofstream(saveTo_, std::ios::binary) << saved;
}

TEST_F(KillTableDriver, RunsThePassUpToItsStopOrFromTheJournal) { Pass(); }

// The kill table itself: no Qt here, only the processes.
struct Row {
    Stop stop;
    How how;
    const char* name;
};

class KillTableTest : public ::testing::TestWithParam<Row> {};

std::string SisPid(ChildProcess& wizard)
{
    const std::string said = "sis pid ";
    if (!wizard.WaitForErrors(said, std::chrono::seconds(30)))
        return {};
    const std::string after = wizard.Errors().substr(wizard.Errors().find(said) + said.size());
    return after.substr(0, after.find('\n'));
}

TEST_P(KillTableTest, ThePassStoppedResumesAndSavesTheUninterruptedBytes)
{
    const Row row = GetParam();
    const testing_support::PrivateFolder data("sorvanta-kill-table-");
    XSession screen;
    screen.SetUp();
    const std::vector<std::string> driverArguments{"--gtest_filter=KillTableDriver.*"};
    const std::string stop = std::string(kRowVariable) + "=" + std::to_string(static_cast<int>(row.stop));
    const std::string dataHome = "XDG_DATA_HOME=" + data.Path().string();

    std::string oldGis;
    {
        ChildProcess wizard("/proc/self/exe", driverArguments, {stop, dataHome});
        oldGis = SisPid(wizard);
        ASSERT_FALSE(oldGis.empty()) << wizard.Errors();
        ASSERT_TRUE(wizard.WaitForErrors(kStopsHere, std::chrono::seconds(60))) << wizard.Errors();
        switch (row.how) {
        case How::Kill9: wizard.Kill(); break;
        case How::Sigterm:
            wizard.Signal(SIGTERM);
            EXPECT_EQ(wizard.Wait(), 0) << wizard.Errors();
            break;
        case How::GisKilled:
            // The user then closes the wizard too and starts both again.
            ::kill(std::stoi(oldGis), SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            wizard.Signal(SIGTERM);
            EXPECT_EQ(wizard.Wait(), 0) << wizard.Errors();
            break;
        case How::XServerEnded:
            screen.TearDown();
            EXPECT_NE(wizard.Wait(), 0) << "the wizard outlived its X server";
            screen.SetUp();
            break;
        }
    }
    // The GIS of the stopped run (its child) is ended; the next run starts its own.
    ::kill(std::stoi(oldGis), SIGKILL);

    const fs::path saved = data.Path() / "resumed.dat";
    ChildProcess wizard("/proc/self/exe", driverArguments,
                        {stop, dataHome, std::string(kSaveVariable) + "=" + saved.string()});
    EXPECT_EQ(wizard.Wait(std::chrono::seconds(90)), 0) << wizard.Output() << wizard.Errors();
    std::ifstream in(saved, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, testing_support::SampleSheetPassBytes());
    screen.TearDown();
}

// Each stop kind, each step kind.
INSTANTIATE_TEST_SUITE_P(Stops, KillTableTest,
                         ::testing::Values(Row{Stop::Corner, How::Kill9, "CornerKill9"},
                                           Row{Stop::PageTurn, How::XServerEnded, "PageTurnXServerEnded"},
                                           Row{Stop::EndPoint, How::Sigterm, "EndPointSigterm"},
                                           Row{Stop::KeptSegment, How::GisKilled, "KeptSegmentGisKilled"},
                                           Row{Stop::TracedPoint, How::Kill9, "TracedPointKill9"}),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
