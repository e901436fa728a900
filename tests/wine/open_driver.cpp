// The test build's hook for a saved sheet opened again (sorvanta_open.exe): the program was
// given the sheet as its argument; once the GIS's click has opened the main window, a user's
// way through the real windows with QTest: the sheet as opened, saved unchanged, opened again
// with ﾌｧｲﾙ > 開く…, its second segment deleted through the 修正 menu, saved again. The dialogs
// are Qt's own, typed into (SORVANTA_OPEN_FILE, SORVANTA_OPEN_SAME, SORVANTA_OPEN_CHANGED).
// Then the GIS stops answering during an end point's move. A failed check ends the program with
// 3 after GoogleTest's report.

#include "capture/wizard_driving.h"
#include "driver_run.h"
#include "shell/frm_findings.h"
#include "shell/frm_list_caps.h"
#include "shell/frm_main.h"
#include "support/modal.h"
#include "test_hook.h"
#include "wine/gis_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Last: its macros would rename the desktop's names above.
#include <windows.h>

namespace {

shell::frmListCaps* gLinkWindow = nullptr;

shell::frmMain& Main() { return *gLinkWindow->MainWindow(); }

QStringList FindingsShown()
{
    QStringList lines;
    if (shell::frmFindings* findings = Main().Findings())
        for (int row = 0; row < findings->lstFindings->count(); ++row)
            lines << findings->lstFindings->item(row)->text();
    return lines;
}

QString Setting(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    EXPECT_FALSE(value.isEmpty()) << name;
    return value;
}

TEST(OpenUnderWine, TheArgumentOpensTheSheetAndItIsSavedOpenedCorrectedAndSavedAgain)
{
    ASSERT_NE(gLinkWindow->MainWindow(), nullptr);
    // Opened from the argument when the main window first showed.
    EXPECT_EQ(Main().lstCorners->count(), 4);
    EXPECT_EQ(Main().lstEndPnt->count(), 3);
    ASSERT_EQ(Main().lstData->count(), 10);
    EXPECT_THAT(FindingsShown(), testing::ElementsAre(QStringLiteral("見つかった問題はありません．")))
        << "the checks ran over the sheet and found nothing";

    wine_test::TypeIntoTheNextFileDialog(Setting("SORVANTA_OPEN_SAME"));
    Main().mnuFileSave->trigger();

    wine_test::TypeIntoTheNextFileDialog(Setting("SORVANTA_OPEN_FILE"));
    Main().mnuFileOpen->trigger();
    ASSERT_EQ(Main().lstData->count(), 10);

    // A line of the second segment, then 修正 > 選んだ河道の削除, answered Yes.
    Main().lstData->setCurrentRow(7);
    testing_support::OnNextModal([](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QAbstractButton* yes = box == nullptr ? nullptr : box->button(QMessageBox::Yes);
        if (yes == nullptr) {
            ADD_FAILURE() << "not the delete question: " << modal.metaObject()->className();
            modal.close();
            return;
        }
        yes->click();
    });
    Main().mnuEditDeleteSegment->trigger();
    EXPECT_EQ(Main().lstData->count(), 5);
    EXPECT_THAT(FindingsShown(), testing::ElementsAre(QStringLiteral("行 19: 警告: end point 1 ends no segment (a dangle)")))
        << "listed again after the correction";

    wine_test::TypeIntoTheNextFileDialog(Setting("SORVANTA_OPEN_CHANGED"));
    Main().mnuFileSave->trigger();
}

// The GIS's one thread, suspended for as long as this lives: the GIS stops answering (hung).
class StoppedGis {
public:
    StoppedGis()
    {
        DWORD process = 0;
        const HWND window = FindWindowA(wine_test::kGisFirstWindowClass, nullptr);
        const DWORD thread = window == nullptr ? 0 : GetWindowThreadProcessId(window, &process);
        thread_ = thread == 0 ? nullptr : OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread);
        stopped_ = thread_ != nullptr && SuspendThread(thread_) != static_cast<DWORD>(-1);
    }
    ~StoppedGis()
    {
        if (stopped_)
            ResumeThread(thread_);
        if (thread_ != nullptr)
            CloseHandle(thread_);
    }
    StoppedGis(const StoppedGis&) = delete;
    StoppedGis& operator=(const StoppedGis&) = delete;
    bool Stopped() const { return stopped_; }

private:
    HANDLE thread_ = nullptr;
    bool stopped_ = false;
};

// The GIS stops while the move waits for its click: after the program's patience the box asks
// whether to wait on; いいえ gives the step up, and every line stays as it was.
TEST(OpenUnderWine, AGisThatStopsAnsweringIsAskedAboutAndTheStepGivenUpKeepsEveryLine)
{
    const std::string before = Main().Pass().FileBytes().value_or("");
    ASSERT_FALSE(before.empty());
    Main().lstEndPnt->setCurrentRow(0);
    QString title, text;
    testing_support::OnNextModal([&title, &text](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QAbstractButton* no = box == nullptr ? nullptr : box->button(QMessageBox::No);
        if (no == nullptr) {
            ADD_FAILURE() << "not a Yes/No box: " << modal.metaObject()->className();
            modal.close();
            return;
        }
        title = box->windowTitle();
        text = box->text();
        no->click();
    });
    {
        const StoppedGis stopped;
        ASSERT_TRUE(stopped.Stopped());
        Main().mnuEditMoveEndPoint->trigger();
    }
    EXPECT_EQ(title, QStringLiteral("注意"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("** SIS が応答しません． **"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("＜いいえ＞でこの操作を中止します（入力済みのデータは残ります）．")))
        << text.toStdString();
    EXPECT_EQ(Main().lstEndPnt->count(), 3);
    EXPECT_EQ(Main().lstData->count(), 5);
    EXPECT_EQ(Main().Pass().FileBytes().value_or(""), before) << "the end point did not move";
    EXPECT_TRUE(Main().isEnabled());
}

}  // namespace

namespace program {

void OnStarted(shell::frmListCaps& linkWindow)
{
    gLinkWindow = &linkWindow;
    // Once the argument's sheet fills the lists.
    wine_test::DriveOnceShown(linkWindow, [](shell::frmMain& main) { return main.lstData->count() > 0; });
}

}  // namespace program
