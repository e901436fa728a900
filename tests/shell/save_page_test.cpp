/*
 * Drives the wizard's save page through a scripted or a real save dialog and checks the bytes
 * written, the message boxes and the page shown next. ToSavePage() loads a finished pass, the test
 * supplies the dialog's answer, and Next starts the save. A good save clears the point count and
 * moves to the ending page; a cancelled or failed one leaves the disk and the save page as they
 * were. Tests that loop end each pass, by the ending page or Cancel, before they begin another
 * from the main window.
 */
#include "save_page_fixture.h"

#include "dataset/data_lines.h"
#include "dataset/dataset_file.h"
#include "dataset/pass_model.h"
#include "desktop/qt_desktop.h"
#include "support/modal.h"
#include "support/pass_lines.h"
#include "support/read_only_folder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace shell_test {
namespace {

TEST_F(SavePageTest, ASaveWritesTheDatasetAndShowsTheEndingPage)
{
    const QString target = folder.filePath(QStringLiteral("sheet.dat"));
    const struct {
        const char* name;
        QString chosen;
    } rows[] = {
        {"as chosen", target},
        {"outer spaces removed", QStringLiteral("  ") + target + QStringLiteral(" ")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the second row could pass on the file the first one left.
        QFile::remove(target);
        desktop.saveDialogs.clear();
        ToSavePage();
        desktop.saveAnswers = {row.chosen};
        // The key goes to the widget that has the focus, so this also checks that Return saves
        // from the page as it opens.
        Press(Qt::Key_Return);

        ASSERT_EQ(desktop.saveDialogs.size(), 1u);
        EXPECT_EQ(desktop.saveDialogs[0].owner, QStringLiteral("frmSave"));
        EXPECT_EQ(desktop.saveDialogs[0].dialog,
                  (desktop::SaveDialog{QStringLiteral("ﾌｧｲﾙ名を付けて保存"),
                                       {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ(*.dat)"), QStringLiteral("全てのﾌｧｲﾙ(*.*)")},
                                       QStringLiteral("dat"), true, 254}));
        // The pass is given parts, while the expected bytes come from content, which the fixture
        // composes separately from the same figures.
        EXPECT_EQ(Contents(target), dataset::DatasetFileBytes(content));
        // Listing the whole folder also catches a file whose name kept the outer spaces, or a
        // temporary one left behind.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.dat")});
        EXPECT_TRUE(desktop.boxes.empty());
        EXPECT_EQ(state.gPointCount, 0);
        ASSERT_EQ(Page().objectName(), QStringLiteral("frmEnding"));
        // The last letter was G while the save page stood; the save turns it to R.
        EXPECT_EQ(StripState(), "RRRRRRR");

        Press(Qt::Key_Return);
        EXPECT_EQ(VisibleWindows(), QStringList{QStringLiteral("frmMain")});
        EXPECT_TRUE(Main().isEnabled());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }
}

TEST_F(SavePageTest, ACancelledDialogChangesNothing)
{
    ToSavePage();
    // An empty answer stands for the user closing the dialog without choosing a name.
    desktop.saveAnswers = {std::nullopt};
    Click(Page().cmdNext);
    ExpectTheSavePageStands();
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // Going back still works, so the cancelled dialog left the pass usable.
    Click(Page().cmdBack);
    EXPECT_EQ(Page().objectName(), QStringLiteral("frmTraceMain"));
}

TEST_F(SavePageTest, AFailedSaveSaysSoOnceAndLeavesTheOldFileAndThePage)
{
    const QString old = folder.filePath(QStringLiteral("old.dat"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier sheet\r\n");
    }
    // Made only after old.dat is written, since that needs a folder that takes new files.
    testing_support::ReadOnlyFolder readOnly(folder.path().toStdString());
    if (!readOnly.Holds())
        GTEST_SKIP() << "this system lets the process write into any folder";

    ToSavePage();
    desktop.saveAnswers = {old};
    Click(Page().cmdNext);

    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box, (desktop::MessageBox{QStringLiteral("ファイルエラー"), QStringLiteral("データの保存"),
                                                         desktop::BoxIcon::Exclamation}));
    EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmSave"));
    EXPECT_EQ(Contents(old), "an earlier sheet\r\n");
    ExpectTheSavePageStands();

    // The page is there for another try, elsewhere.
    QTemporaryDir elsewhere;
    desktop.saveAnswers = {elsewhere.filePath(QStringLiteral("sheet.dat"))};
    Click(Page().cmdNext);
    // Still the one box from the failed save; the second try adds none.
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(Page().objectName(), QStringLiteral("frmEnding"));
}

TEST_F(SavePageTest, CountsThatTheLinesContradictAreNotWritten)
{
    const QString old = folder.filePath(QStringLiteral("old.dat"));
    // Each row breaks one agreement between the counts in state and the lines in the pass. The
    // fixture has two end points and three data lines forming one segment, so an end point count
    // of 3, or a segment count of 2 or 0, no longer fits.
    const struct {
        const char* name;
        std::function<void(shell::frmMain&)> spoil;
    } rows[] = {
        {"AnEndPointWithoutItsLine", [this](shell::frmMain&) { state.gEndPointCount = 3; }},
        {"EndPointsCountedWithNoLines",
         [](shell::frmMain& m) { testing_support::ClearLines(m.Pass(), dataset::LineList::EndPoints); }},
        {"ASegmentCountedWithNoLines",
         [](shell::frmMain& m) { testing_support::ClearLines(m.Pass(), dataset::LineList::Data); }},
        {"TwoSegmentsCountedInThreeLines", [this](shell::frmMain&) { state.gSegmentCount = 2; }},
        {"SegmentLinesWithNoSegmentCounted", [this](shell::frmMain&) { state.gSegmentCount = 0; }},
        {"NoCorners", [](shell::frmMain& m) { testing_support::ClearLines(m.Pass(), dataset::LineList::Corners); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // Written anew for each row, so that damage done by one cannot show up in the next.
            // The block closes the file before the save.
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("an earlier sheet\r\n");
        }
        desktop.boxes.clear();
        ToSavePage();
        // Must follow ToSavePage(), which puts the good parts and counts back and would undo the
        // change.
        row.spoil(Main());
        desktop.saveAnswers = {old};
        Click(Page().cmdNext);

        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].box.text, QStringLiteral("ファイルエラー"));
        EXPECT_EQ(Contents(old), "an earlier sheet\r\n");
        ExpectTheSavePageStands();
        Click(Page().cmdCancel);
    }
}

// The save page with the real dialog: the name typed there, the extension it adds, and the
// question it asks before replacing a file.
TEST_F(SavePageTest, TheRealDialogAddsTheExtensionAndAsksBeforeReplacing)
{
    desktop::QtDesktop real;
    desktop.realSaveDialogs = &real;
    const auto saveTyping = [this](const QString& typed, bool expectPrompt) {
        bool prompted = false;
        // The handlers are set before Next is clicked, because that click does not return until
        // the modal dialog closes. The prompt opens while the dialog handles Return, so its
        // handler is set inside the first one, ahead of the key.
        testing_support::OnNextModal([&](QWidget& dialog) {
            if (expectPrompt)
                testing_support::OnNextModal([&](QWidget& prompt) {
                    prompted = true;
                    auto* box = qobject_cast<QMessageBox*>(&prompt);
                    ASSERT_NE(box, nullptr);
                    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                });
            // This is the object name of the name field in Qt's own file dialog; a native dialog
            // has no such child.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        ToSavePage();
        Click(Page().cmdNext);
        EXPECT_EQ(prompted, expectPrompt);
        Click(Page().findChild<QPushButton*>(QStringLiteral("cmdEnd")));
    };

    // Typed with no extension; the file is then looked for as sheet.dat.
    saveTyping(folder.filePath(QStringLiteral("sheet")), false);
    const QString written = folder.filePath(QStringLiteral("sheet.dat"));
    EXPECT_EQ(Contents(written), dataset::DatasetFileBytes(content));

    {
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Filler longer than the sheet, so an overwrite that did not cut the file short would
        // leave a tail of x and fail the comparison.
        file.write(std::string(8192, 'x').c_str());
    }
    // The last point goes from both the pass and the expected content, which must stay in step.
    // The second sheet then has two data lines instead of three, so the first save's bytes cannot
    // match it.
    parts.segments[0].points.pop_back();
    content.data.pop_back();
    saveTyping(written, true);
    EXPECT_EQ(Contents(written), dataset::DatasetFileBytes(content)) << "replaced whole";
}

}  // namespace
}  // namespace shell_test
