// A saved sheet opened again from the main window's menu, over the GIS in this process: shown,
// drawn, its findings listed, corrected through the menu and saved.

#include "capture_fixture.h"

#include "capture/segments.h"
#include "capture_pages/frm_trace_begin.h"
#include "capture_pages/frm_trace_dir.h"
#include "capture_pages/frm_trace_main.h"
#include "capture_pages/frm_trace_save.h"
#include "dialog_answers.h"
#include "dataset/dataset_reader.h"
#include "shell/frm_end_point_values.h"
#include "shell/frm_findings.h"
#include "shell/pass_journal_keeper.h"
#include "wizard_pages.h"
#include "sheet_findings.h"
#include "support/dataset_samples.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>

#include <gmock/gmock.h>

namespace capture_test {
namespace {

using testing::HasSubstr;

// Each test opens the sample sheet, or a broken copy of it, through the main window's menu,
// changes it there, and reads the saved file back to compare it with the sheet as first read.
class SheetCorrectionPageTest : public CaptureTest {
protected:
    // The checks belong to the window they are set on, so tests that build a new main window set
    // them again.
    SheetCorrectionPageTest() { main->SetSheetChecks(program::CheckSheetBytes); }

    // Writes the bytes unchanged under the test's temporary folder and returns the full path,
    // ready to be used as a file dialog's answer.
    QString Write(const QString& name, const std::string& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    std::string Read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    // ﾌｧｲﾙ > 開く… with the sample sheet's file chosen.
    void OpenSample()
    {
        // The answer has to be queued before the menu entry is triggered, because the file dialog
        // is answered while trigger runs.
        desktop.openAnswers.push_back(Write(QStringLiteral("sample.dat"), sample));
        main->mnuFileOpen->trigger();
    }
    // Saves through the menu and returns the file's bytes, so a caller can compare them directly
    // or hand them to the dataset reader.
    std::string SaveAs(const QString& name)
    {
        const QString path = folder.filePath(name);
        desktop.saveAnswers.push_back(path);
        main->mnuFileSave->trigger();
        return Read(path);
    }
    QStringList FindingsShown() const
    {
        // A missing findings window and an empty list both come back as no lines.
        return main->Findings() == nullptr ? QStringList{} : Lines(*main->Findings()->lstFindings);
    }

    // On the segment page of segment 2 chosen to be traced again: traced, kept, the page left; the
    // saved sheet has it in its place, its ends its end points as read.
    void TraceTheSecondAgainAndExpectItInItsPlace();

    QTemporaryDir folder;
    // Must stay declared before the sheet, which is read from it: members are initialised in the
    // order of their declaration.
    const std::string sample = testing_support::SampleSheetPassBytes();
    // The expected values of the tests. value() throws if the sample cannot be read, so no test
    // runs on an empty sheet.
    const dataset::Sheet sheet = dataset::ReadDataset(sample).sheet.value();
};

TEST_F(SheetCorrectionPageTest, AnOpenedSheetIsShownDrawnCheckedAndSavedAsRead)
{
    EXPECT_FALSE(main->mnuFileSave->isEnabled());
    OpenSample();

    EXPECT_EQ(lstEndPnt().count(), static_cast<int>(sheet.endPoints.size()));
    EXPECT_EQ(lstCorners().count(), 4);
    // Two items for each end point, its point and its circle.
    EXPECT_EQ(Map().List("EndPoints").size(), 2 * sheet.endPoints.size());
    // A line through n points has n - 1 legs. List names count segments from 1, so segments[2] is
    // drawn in the list of segment 3.
    EXPECT_EQ(Map().List(capture::SegmentListName(3)).size(), sheet.segments[2].points.size() - 1);
    EXPECT_THAT(FindingsShown(), testing::ElementsAre(QStringLiteral("行 23: 警告: end point 5 ends no segment (a dangle)")))
        << "what the checker finds in the sample";
    EXPECT_TRUE(main->mnuFileSave->isEnabled() && main->mnuEditDeleteSegment->isEnabled());
    EXPECT_TRUE(desktop.boxes.empty());

    // Compared byte for byte: opening and saving without a change must not alter the file.
    EXPECT_EQ(SaveAs(QStringLiteral("again.dat")), sample);
}

TEST_F(SheetCorrectionPageTest, AFileTheReaderRefusesIsSaidSoWithItsFindingsAndChangesNothing)
{
    std::string broken = sample;
    // The text replaced is 16 characters long, as is its replacement, so nothing after it shifts.
    // If the sample no longer held it, replace would throw std::out_of_range.
    broken.replace(broken.find("plain format V.2"), 16, "plain format V.3");
    desktop.openAnswers.push_back(Write(QStringLiteral("broken.dat"), broken));
    main->mnuFileOpen->trigger();

    // An ASSERT, since the next line indexes the first box.
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_THAT(desktop.boxes[0].box.text.toStdString(), HasSubstr("読めない"));
    ASSERT_FALSE(FindingsShown().isEmpty());
    EXPECT_THAT(FindingsShown().front().toStdString(), HasSubstr("行 4"));
    EXPECT_EQ(lstEndPnt().count(), 0);
    EXPECT_FALSE(main->mnuFileSave->isEnabled());
}

TEST_F(SheetCorrectionPageTest, ADeletedSegmentLeavesTheListsTheMapAndTheFileAndTheLaterOnesMoveUp)
{
    OpenSample();
    // The data list has a row for each point, segment after segment, with rows counted from 0. If
    // segment 1 had 4 points, they would be rows 0 to 3 and segment 2 would begin at row 4.
    const int firstOfSecond = static_cast<int>(sheet.segments[0].points.size());
    // One row past the segment's first, to show that a row inside a segment chooses it as well.
    lstData().setCurrentRow(firstOfSecond + 1);
    // The answer to the question asked before deleting, set ahead because the question comes up
    // during trigger.
    desktop.boxAnswers = {desktop::BoxAnswer::Yes};
    main->mnuEditDeleteSegment->trigger();

    const std::size_t kept = sheet.segments[0].points.size() + sheet.segments[2].points.size();
    EXPECT_EQ(lstData().count(), static_cast<int>(kept));
    EXPECT_EQ(state.gSegmentCount, 2);
    EXPECT_TRUE(Map().List(capture::SegmentListName(3)).empty()) << "the old third segment's legs went";
    // The old third segment is now number 2, so its legs are looked for in the second list.
    EXPECT_EQ(Map().List(capture::SegmentListName(2)).size(), sheet.segments[2].points.size() - 1);
    const dataset::ReadResult saved = dataset::ReadDataset(SaveAs(QStringLiteral("deleted.dat")));
    ASSERT_TRUE(saved.sheet);
    ASSERT_EQ(saved.sheet->segments.size(), 2u);
    EXPECT_EQ(saved.sheet->segments[1].number, 2);
    EXPECT_EQ(saved.sheet->segments[1].points.size(), sheet.segments[2].points.size());
}

TEST_F(SheetCorrectionPageTest, AnEndPointsCodeAndElevationChangedInTheirDialogReachItsSegmentEnds)
{
    OpenSample();
    lstEndPnt().setCurrentRow(0);
    // Set up before the menu entry is triggered: the dialog is modal, so trigger does not return
    // until the handler has closed it.
    OnNextModal([](QWidget& modal) {
        // A cast to a reference throws std::bad_cast if some other dialog comes up.
        auto& dialog = dynamic_cast<shell::frmEndPointValues&>(modal);
        dialog.cboLocation->setCurrentIndex(4);
        dialog.txtElevation->setText(QStringLiteral("251.25"));
        dialog.cmdOK->click();
    });
    main->mnuEditEndPoint->trigger();

    const dataset::ReadResult saved = dataset::ReadDataset(SaveAs(QStringLiteral("end.dat")));
    ASSERT_TRUE(saved.sheet);
    EXPECT_EQ(saved.sheet->endPoints[0].locationCode, 4);
    // 251.25 has an exact binary value, so the height can be compared without a tolerance.
    EXPECT_EQ(saved.sheet->endPoints[0].position.height, 251.25);
    // Segment 1 begins at end point 1, so its first point must take over both the new code and the
    // new elevation.
    EXPECT_EQ(saved.sheet->segments[0].points.front().locationCode, 4);
    EXPECT_EQ(saved.sheet->segments[0].points.front().position.height, 251.25);
    EXPECT_FALSE(FindingsShown().isEmpty());
}

TEST_F(SheetCorrectionPageTest, AnEndPointMovedByAClickMovesTheSegmentEndsThatAreIt)
{
    OpenSample();
    lstEndPnt().setCurrentRow(0);
    // A copy, not a reference, because the move overwrites this entry. Entry 1 is end point 1, the
    // one in row 0.
    const geometry::MapPoint old = state.gPoints[1];
    // Queued before the trigger, which asks for the new position. The offsets differ in x and y,
    // so swapped axes would be noticed.
    user.ClickAt(old.x + 50, old.y + 20);
    main->mnuEditMoveEndPoint->trigger();

    EXPECT_NEAR(state.gPoints[1].x, old.x + 50, 1e-3) << "the GIS reports a click to the millimetre";
    EXPECT_NEAR(state.gPoints[1].y, old.y + 20, 1e-3);
    EXPECT_EQ(state.gPoints[1].z, old.z) << "the elevation stays";
    const dataset::ReadResult saved = dataset::ReadDataset(SaveAs(QStringLiteral("moved.dat")));
    ASSERT_TRUE(saved.sheet);
    EXPECT_NE(saved.sheet->endPoints[0].position, sheet.endPoints[0].position);
    // The segment's end and the end point must be saved at one and the same position, or the
    // segment would no longer meet it.
    EXPECT_EQ(saved.sheet->segments[0].points.front().position, saved.sheet->endPoints[0].position);
    // The neighbouring end point stays where it was read.
    EXPECT_EQ(saved.sheet->endPoints[1].position, sheet.endPoints[1].position);
}

// Segment 2 traced again on the segment page: picked between its own end points, one new inner
// point; saved, it stands in its place with its number, the others as read.
TEST_F(SheetCorrectionPageTest, ASegmentTracedAgainOnTheSegmentPageTakesItsPlaceAndNumber)
{
    OpenSample();
    // The first row after segment 1's points, which is the first point of segment 2.
    lstData().setCurrentRow(static_cast<int>(sheet.segments[0].points.size()));
    main->mnuEditRetrace->trigger();
    TraceTheSecondAgainAndExpectItInItsPlace();
}

// The program stopped on the segment page of a retrace: started again, the offer brings the sheet
// back there, the retrace still chosen; traced, the segment takes the place it was chosen for.
TEST_F(SheetCorrectionPageTest, ARetraceStoppedOnTheSegmentPageComesBackThereStillChosen)
{
    QTemporaryDir data;
    auto journal = std::make_unique<shell::PassJournalKeeper>(std::filesystem::path(data.path().toStdString()));
    // Replaces the fixture's window with one that keeps a journal. The window is given a plain
    // pointer, so the keeper must outlive its use there.
    main = std::make_unique<shell::frmMain>(link, state, desktop, program::MakePage, journal.get());
    main->SetSheetChecks(program::CheckSheetBytes);
    QApplication::processEvents();
    OpenSample();
    lstData().setCurrentRow(static_cast<int>(sheet.segments[0].points.size()));
    main->mnuEditRetrace->trigger();
    ASSERT_NE(dynamic_cast<capture_pages::frmTraceMain*>(CurrentPage()), nullptr);

    // Stands for the program stopping. The window goes before its journal keeper is replaced, as
    // it still points to the old one.
    main.reset();
    journal = std::make_unique<shell::PassJournalKeeper>(std::filesystem::path(data.path().toStdString()));
    // A new start knows nothing of the earlier work, so whatever comes back must come from the
    // journal's folder.
    state = {};
    desktop.boxes.clear();
    // Set before the new window is built, so that the answer is ready whenever the offer is made.
    desktop.boxAnswers = {desktop::BoxAnswer::Resume};
    main = std::make_unique<shell::frmMain>(link, state, desktop, program::MakePage, journal.get());
    main->SetSheetChecks(program::CheckSheetBytes);
    QApplication::processEvents();
    // An ASSERT, since the next line reads the first box, which is the offer.
    ASSERT_FALSE(desktop.boxes.empty());
    EXPECT_TRUE(desktop.boxes[0].box.text.contains(QStringLiteral("ファイル: sample.dat")))
        << desktop.boxes[0].box.text.toStdString();
    // The number of the segment being traced again. The state was emptied above, so the choice was
    // restored along with the sheet.
    EXPECT_EQ(main->Pass().Retracing(), 2);
    TraceTheSecondAgainAndExpectItInItsPlace();
    EXPECT_TRUE(main->mnuFileSave->isEnabled()) << "the sheet is corrected on in the main window";
}

// ﾃﾞｰﾀのｸﾘｱ on an opened sheet gives its lines up: its journal is set aside as discarded, not
// offered back as an empty sheet at the next start.
TEST_F(SheetCorrectionPageTest, ClearingAnOpenedSheetSetsItsJournalAsideAsGivenUp)
{
    QTemporaryDir data;
    // Hides the fixture's folder of the same name. OpenSample still writes to the fixture's, so
    // the sample file does not end up among the journals.
    const std::filesystem::path folder = data.path().toStdString();
    auto journal = std::make_unique<shell::PassJournalKeeper>(folder);
    main = std::make_unique<shell::frmMain>(link, state, desktop, program::MakePage, journal.get());
    main->SetSheetChecks(program::CheckSheetBytes);
    QApplication::processEvents();
    OpenSample();
    // Makes sure that a journal is being kept, as otherwise the check after clearing would hold
    // without proving anything.
    ASSERT_TRUE(journal->Journaling());
    main->mnuFileClearData->trigger();
    EXPECT_FALSE(journal->Journaling());
    EXPECT_FALSE(main->Pass().HasLines());
    main.reset();

    // A second keeper looks at the folder as the next start would, and must find no pass to offer.
    EXPECT_FALSE(shell::PassJournalKeeper(folder).Look().pass);
    bool setAside = false;
    // The file's name tells why it was set aside. What follows the prefix is not fixed here, so
    // the folder is searched for the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        setAside = setAside || entry.path().filename().string().starts_with("pass.journal.discarded-");
    EXPECT_TRUE(setAside);
}

// Expects the segment page to be current with segment 2 chosen. It goes through the dialogs in the
// order a user meets them, queuing the map clicks before the button that asks for them, then saves
// and compares with the sheet as read.
void SheetCorrectionPageTest::TraceTheSecondAgainAndExpectItInItsPlace()
{
    const dataset::Segment& second = sheet.segments[1];
    // One end of a segment has a positive end point number and the other a negative one. With 3
    // and -2, the larger gives up = 3 and the smaller, its sign turned, gives down = 2. This works
    // whichever of the two ends comes first in the file.
    const int up = std::max(second.points.front().endPointNumber, second.points.back().endPointNumber);
    const int down = -std::min(second.points.front().endPointNumber, second.points.back().endPointNumber);
    auto* page = dynamic_cast<capture_pages::frmTraceMain*>(CurrentPage());
    ASSERT_NE(page, nullptr) << "the pass goes on at the segment page";
    const geometry::MapPoint a = state.gPoints[static_cast<std::size_t>(up)];
    const geometry::MapPoint b = state.gPoints[static_cast<std::size_t>(down)];
    // Exactly on the two end points, upstream first, since a segment's ends are picked by
    // position.
    user.ClickAt(a.x, a.y);
    user.ClickAt(b.x, b.y);
    Click(page->cmdStart);
    auto* direction = ShownWindow<capture_pages::frmTraceDir>("frmTraceDir");
    ASSERT_NE(direction, nullptr);
    // One step down in the list chooses the direction. The checks below expect the trace to run
    // from the upstream end to the downstream one.
    Press(direction->cboTraceDir, Qt::Key_Down);
    Click(direction->cmdOK);
    auto* begin = ShownWindow<capture_pages::frmTraceBegin>("frmTraceBegin");
    ASSERT_NE(begin, nullptr);
    // One click halfway between the ends, then Esc, which closes the segment at its finishing end
    // point: three points in all.
    user.ClickAt((a.x + b.x) / 2, (a.y + b.y) / 2);
    user.Press(sis::UserKey::Escape);
    Click(begin->cmdStart);
    auto* save = ShownWindow<capture_pages::frmTraceSave>("frmTraceSave");
    ASSERT_NE(save, nullptr);
    Click(save->cmdOK);
    auto* again = dynamic_cast<capture_pages::frmTraceMain*>(CurrentPage());
    ASSERT_NE(again, nullptr);
    // Leaves the segment page, so that saving goes through the main window's menu.
    Click(again->cmdCancel);

    // Still three: the new trace replaced segment 2 and was not added as a fourth.
    EXPECT_EQ(state.gSegmentCount, 3);
    EXPECT_FALSE(main->Pass().Retracing());
    const dataset::ReadResult saved = dataset::ReadDataset(SaveAs(QStringLiteral("retraced.dat")));
    ASSERT_TRUE(saved.sheet);
    ASSERT_EQ(saved.sheet->segments.size(), 3u);
    const dataset::Segment& now = saved.sheet->segments[1];
    EXPECT_EQ(now.number, 2);
    ASSERT_EQ(now.points.size(), 3u);
    // End point numbers start at 1 and the vector at 0, hence up - 1. The position must equal the
    // one read, not merely lie close to it.
    EXPECT_EQ(now.points.front().position, sheet.endPoints[static_cast<std::size_t>(up - 1)].position)
        << "its ends are its end points as read";
    EXPECT_EQ(now.points.back().position, sheet.endPoints[static_cast<std::size_t>(down - 1)].position);
    // Segments 1 and 3 must come through the retrace of their neighbour unchanged.
    EXPECT_EQ(dataset::PartsOf(*saved.sheet).segments[0], dataset::PartsOf(sheet).segments[0]);
    EXPECT_EQ(dataset::PartsOf(*saved.sheet).segments[2], dataset::PartsOf(sheet).segments[2]);
    // Three points make two legs. More would mean that legs of the earlier segment 2 were still on
    // the map.
    EXPECT_EQ(Map().List(capture::SegmentListName(2)).size(), 2u) << "drawn again as it now stands";
    // No legs may be left under a fourth number, since the sheet has three segments.
    EXPECT_TRUE(Map().List(capture::SegmentListName(4)).empty());
}

}  // namespace
}  // namespace capture_test
