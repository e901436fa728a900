#pragma once
// What the test builds' hooks (pass_driver.cpp, open_driver.cpp) share: once the GIS's click has
// shown the main window and `ready` holds, the GoogleTest cases of the program run in its own
// event loop; then Exit, or the end with 3 after GoogleTest's report when a check failed. Qt's
// own dialogs, not Wine's imitation of Windows' ones.

#include "shell/frm_list_caps.h"
#include "shell/frm_main.h"
#include "support/modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace wine_test {

inline void RunWhenReady(shell::frmListCaps& linkWindow, std::function<bool(shell::frmMain&)> ready)
{
    shell::frmMain* main = linkWindow.MainWindow();
    if (main == nullptr || !main->isVisible() || !ready(*main)) {
        QTimer::singleShot(20, [&linkWindow, ready] { RunWhenReady(linkWindow, ready); });
        return;
    }
    int argc = 1;
    char name[] = "sorvanta_driver";
    char* argv[] = {name, nullptr};
    ::testing::InitGoogleTest(&argc, argv);
    const bool passed = RUN_ALL_TESTS() == 0;
    std::fflush(stdout);
    if (passed)
        main->mnuFileExit->trigger();
    else
        QCoreApplication::exit(3);
}

inline void DriveOnceShown(shell::frmListCaps& linkWindow, std::function<bool(shell::frmMain&)> ready)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTimer::singleShot(0, [&linkWindow, ready] { RunWhenReady(linkWindow, ready); });
}

// Qt's own file dialog, the path put into its name box and Enter pressed, as a user does. Put in
// whole rather than typed: typing would open the box's completer.
inline void TypeIntoTheNextFileDialog(const QString& path)
{
    testing_support::OnNextModal([path](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << "not Qt's own file dialog: " << dialog.metaObject()->className();
            dialog.close();
            return;
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

}  // namespace wine_test
