// The test build's hook (sorvanta_pass.exe): once the GIS's click has opened the main window, a
// user's pass through the wizard's real windows with QTest's mouse and keys, the map user's
// picks being the test GIS's (pass/picks.txt, in the same order). The program's own save dialog
// is Qt's (not Wine's imitation of Windows' own), typed into as a user does; the path is
// SORVANTA_PASS_SAVE. Then Exit. A failed check ends the program with 3 instead, after
// GoogleTest has said what failed on the standard output.

#include "capture/dialog_answers.h"
#include "capture_pages/frm_corners.h"
#include "capture_pages/frm_end_point_main.h"
#include "capture_pages/frm_trace_begin.h"
#include "capture_pages/frm_trace_dir.h"
#include "capture_pages/frm_trace_main.h"
#include "capture_pages/frm_trace_save.h"
#include "capture/wizard_driving.h"
#include "driver_run.h"
#include "shell/frm_list_caps.h"
#include "shell/frm_main.h"
#include "support/modal.h"
#include "test_hook.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using capture_test::AnswerModals;
using capture_test::ChooseLocation;
using capture_test::ClickOn;
using capture_test::Press;
using capture_test::TypeElevation;
using capture_test::Up;
using shell::WizardStep;

shell::frmListCaps* gLinkWindow = nullptr;

shell::frmMain& Main() { return *gLinkWindow->MainWindow(); }
shell::WizardPage& Page() { return capture_test::ShownPage(Main()); }
template <class Window>
Window& Page(WizardStep step)
{
    return capture_test::ShownPage<Window>(Main(), step);
}

// A box of the desktop's, read and closed with Enter as a user does.
capture_test::ModalStep Box(const QString& opening)
{
    return [opening](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) {
            ADD_FAILURE() << "not a box: " << modal.objectName().toStdString();
            modal.close();
            return;
        }
        EXPECT_TRUE(box->text().startsWith(opening)) << box->text().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
    };
}

capture_pages::frmTraceSave& TraceAgain()
{
    AnswerModals({Box(QStringLiteral("河道に沿ってクリックしていって下さい．")),
                  Box(QStringLiteral("標高値を入力する点では[Enter]キーを押して，"))});
    ClickOn(Up<capture_pages::frmTraceBegin>("frmTraceBegin").cmdStart);
    return Up<capture_pages::frmTraceSave>("frmTraceSave");
}

// The segment's two end points picked in the GIS, the direction chosen (0: A, 1: B), the trace.
capture_pages::frmTraceSave& Trace(capture_pages::frmTraceMain& page, int direction)
{
    AnswerModals({Box(QStringLiteral("マウスを近づけると 'Point'と表示されるところが端点です．"))});
    ClickOn(page.cmdStart);
    auto& dialog = Up<capture_pages::frmTraceDir>("frmTraceDir");
    for (int k = 0; k <= direction; ++k)
        Press(dialog.cboTraceDir, Qt::Key_Down);
    ClickOn(dialog.cmdOK);
    return TraceAgain();
}

TEST(PassUnderWine, SheetCornersEndPointsTwoSegmentsAndTheSave)
{
    ASSERT_NE(gLinkWindow->MainWindow(), nullptr);
    auto& corners = capture_test::UpToTheSampleSheetCorners(Main());
    Press(&corners, Qt::Key_Return);  // Start
    ASSERT_EQ(Main().lstCorners->count(), 4);
    ClickOn(corners.cmdNext);

    auto& ends = Page<capture_pages::frmEndPointMain>(WizardStep::EndPoints);
    AnswerModals({ChooseLocation(0), TypeElevation("250"), ChooseLocation(3), TypeElevation("300"), ChooseLocation(0),
                  TypeElevation("140")});
    ClickOn(ends.cmdStart);
    ASSERT_EQ(Main().lstEndPnt->count(), 3);
    ClickOn(ends.cmdNext);

    auto& trace = Page<capture_pages::frmTraceMain>(WizardStep::Trace);
    // Segment 1: from end point 3 up to end point 2 (direction B).
    ClickOn(Trace(trace, 1).cmdOK);
    // Segment 2: end point 1 down to 3, traced, discarded, traced again (a stray click taken back).
    ClickOn(Trace(trace, 0).cmdCancel);
    ClickOn(TraceAgain().cmdOK);
    ASSERT_EQ(Main().lstData->count(), 10);
    ClickOn(trace.cmdNext);

    shell::WizardPage& save = Page();
    ASSERT_EQ(save.Step(), WizardStep::Save);
    const QString target = qEnvironmentVariable("SORVANTA_PASS_SAVE");
    ASSERT_FALSE(target.isEmpty());
    wine_test::TypeIntoTheNextFileDialog(target);
    Press(&save, Qt::Key_Return);
    ASSERT_EQ(Page().Step(), WizardStep::Ending);
    Press(&Page(), Qt::Key_Return);
    EXPECT_EQ(Main().CurrentPass().CurrentPage(), nullptr);
}

}  // namespace

namespace program {

void OnStarted(shell::frmListCaps& linkWindow)
{
    gLinkWindow = &linkWindow;
    // The GIS's click comes through the event loop; the pass starts once the main window is up.
    wine_test::DriveOnceShown(linkWindow, [](shell::frmMain&) { return true; });
}

}  // namespace program
