// A whole sheet over the sample sheet, the GIS dying in the middle of a pass, and saves that fail;
// the saved file compared with one whose positions were converted by another program.

#include "whole_sheet_fixture.h"

#include "capture/segments.h"
#include "gislink/commands.h"

#include <chrono>
#include <csignal>

namespace e2e {
namespace {

TEST_F(WholeSheetTest, APassOverTheSampleSheetSavesTheIndependentlyConvertedDataset)
{
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    ASSERT_EQ(state_.gEndPointCount, 5);

    // Segment 1: end point 3 down to 5 with an elevation point.
    desktop_.boxAnswers = {desktop::BoxAnswer::Yes};
    AnswerModals({TypeElevation("184.5")});
    ClickOn(Trace(trace, kE3, kE5, 0,
                  "click -3068.341 14479.221\nenter\nclick -2097.221 13955.619\nclick -1176.196 13309.844\nesc\n")
                .cmdOK);
    // Segment 2: from end point 5 up to end point 4 (direction B).
    ClickOn(Trace(trace, kE4, kE5, 1, "click -203.071 14394.072\nclick -322.714 15789.583\nclick -49.076 17201.613\nesc\n")
                .cmdOK);
    KeepTheLastSegment(trace);
    ASSERT_EQ(state_.gSegmentCount, 3);
    ClickOn(trace.cmdNext);
    EXPECT_EQ(Save(), Expected());
    EXPECT_TRUE(desktop_.boxAnswers.empty()) << "the elevation point's question was not asked";
    Press(&Page(), Qt::Key_Return);
    EXPECT_EQ(main_->CurrentPass().CurrentPage(), nullptr);
}

TEST_F(WholeSheetTest, TheGisKilledWhileASegmentIsConfirmedAddsNoLineAndTheKeptOnesSave)
{
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    KeepOneSegment(trace);
    capture_pages::frmTraceSave& confirmation =
        Trace(trace, kE5, kE6, 0, "click 853.772 12081.731\nclick 1923.012 11172.901\nesc\n");
    gis_->Kill();
    ExpectOkAddsNothingAndTheRestSaves(trace, confirmation);
}

// The trace is given up at once with the not-running box: no confirmation is asked of a GIS gone.
TEST_F(WholeSheetTest, TheGisKilledWhileAPickWaitsSaysSoAtOnceAndTheKeptSegmentsSave)
{
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    KeepOneSegment(trace);
    const QStringList kept = Lines(*main_->lstData);
    gis_->Write(Click(kE5) + Click(kE6));
    ClickOn(trace.cmdStart);
    auto& direction = Up<capture_pages::frmTraceDir>("frmTraceDir");
    Press(direction.cboTraceDir, Qt::Key_Down);
    ClickOn(direction.cmdOK);
    onPoll_ = [this] { gis_->Kill(); };
    desktop_.boxes.clear();
    ClickOn(Up<capture_pages::frmTraceBegin>("frmTraceBegin").cmdStart);
    EXPECT_EQ(onPoll_, nullptr) << "no pick waited";
    ASSERT_FALSE(desktop_.boxes.empty());
    EXPECT_EQ(desktop_.boxes.back().box, desktop::kNoGisBox);
    EXPECT_EQ(capture_test::ShownWindow<capture_pages::frmTraceSave>("frmTraceSave"), nullptr);
    EXPECT_EQ(Lines(*main_->lstData), kept);
    EXPECT_EQ(state_.gSegmentCount, 1);
    ExpectTheKeptSegmentsSave(trace, kept);
}

// The GIS killed and started again while the wizard runs: the next step finds the link's window
// gone, links a new link object to the new GIS as at start-up and draws the pass's work in it;
// the pass goes on there and saves whole.
TEST_F(WholeSheetTest, AGisStartedAgainIsLinkedAtTheNextStepAndGivenThePassesWork)
{
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    KeepOneSegment(trace);
    gislink::Link& first = main_->CurrentLink();
    gis_->Kill();
    gis_ = std::make_unique<ChildProcess>(SIS_PATH, GisArguments());
    ASSERT_TRUE(gis_->WaitForErrors("serving the link window")) << gis_->Errors();

    ClickOn(Trace(trace, kE5, kE6, 0, "click 853.772 12081.731\nclick 1923.012 11172.901\nesc\n").cmdOK);

    gislink::Link& now = main_->CurrentLink();
    EXPECT_NE(&now, &first) << "a new link object";
    EXPECT_TRUE(gislink::GisLinkWindowExists(now));
    EXPECT_EQ(gislink::GisGetListSize(now, std::string_view("EndPoints")), 2 * state_.gEndPointCount)
        << "every end point's mark drawn in the new GIS";
    EXPECT_EQ(gislink::GisGetListSize(now, capture::SegmentListName(1)), 4) << "the kept segment's legs";
    EXPECT_EQ(state_.gSegmentCount, 2);
    EXPECT_EQ(main_->lstData->count(), 5 + 4);
}

// The GIS stopped (not ended) while a pick waits: after the patience the user is asked, may wait
// on, and may give the step up; the page comes back with every kept line.
TEST_F(WholeSheetTest, AGisThatStopsAnsweringDuringAPickIsAskedAboutAndItsStepCanBeGivenUp)
{
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    KeepOneSegment(trace);
    const QStringList kept = Lines(*main_->lstData);
    platform_->AskWhenSilent(std::chrono::milliseconds(300), [this] {
        return desktop_.ShowMessageBox(nullptr, desktop::kSilentGisBox) == desktop::BoxAnswer::Yes;
    });
    desktop_.boxes.clear();
    desktop_.boxAnswers = {desktop::BoxAnswer::Yes, desktop::BoxAnswer::No};  // wait on once, then give up
    onPoll_ = [this] { ::kill(gis_->Pid(), SIGSTOP); };

    ClickOn(trace.cmdStart);
    ::kill(gis_->Pid(), SIGCONT);

    int asked = 0;
    for (const testing_support::ShownBox& shown : desktop_.boxes)
        asked += shown.box == desktop::kSilentGisBox ? 1 : 0;
    EXPECT_EQ(asked, 2) << "asked once more after waiting on, then not again for the step given up";
    EXPECT_TRUE(desktop_.boxAnswers.empty());
    EXPECT_TRUE(trace.isVisible());
    EXPECT_TRUE(trace.isEnabled());
    EXPECT_EQ(Lines(*main_->lstData), kept);
    EXPECT_EQ(state_.gSegmentCount, 1);
}

// Saves that fail: a folder that takes no new file, and a disk that fills up (a file-size limit
// on this process, which a full disk gives the same error). Each says so once, the old file
// stays as it was, and the page is there for the next try.
TEST_F(WholeSheetTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    KeepOneSegment(trace);
    ClickOn(trace.cmdNext);

    QTemporaryDir folder;
    const QString old = folder.filePath(QStringLiteral("sheet.dat"));
    const QByteArray earlier = "an earlier sheet\r\n";
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const auto refusedSave = [&](const char* what) {
        desktop_.boxes.clear();
        desktop_.saveAnswers = {old};
        Press(&Page(), Qt::Key_Return);
        ASSERT_EQ(desktop_.boxes.size(), 1u) << what;
        EXPECT_EQ(desktop_.boxes[0].box, (desktop::MessageBox{QStringLiteral("ファイルエラー"), QStringLiteral("データの保存"),
                                                              desktop::BoxIcon::Exclamation}))
            << what;
        EXPECT_EQ(Page().Step(), WizardStep::Save) << what;
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier) << what;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.dat")})
            << what << ": a part-written file was left";
    };

    {
        testing_support::ReadOnlyFolder readOnly(folder.path().toStdString());
        if (readOnly.Holds())
            refusedSave("a read-only folder");
        else
            ADD_FAILURE() << "no folder here refuses a new file; the read-only case was not run";
    }
    {
        const testing_support::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Holds());
        refusedSave("a file-size limit");
    }

    const QStringList kept = Lines(*main_->lstCorners) + Lines(*main_->lstEndPnt) + Lines(*main_->lstData);
    const QString saved = QString::fromStdString(codepage::Cp932ToUtf8(Save()));
    for (const QString& line : kept)
        EXPECT_TRUE(saved.contains(line + "\r\n")) << line.toStdString();
}

}  // namespace
}  // namespace e2e
