// Sorvanta on Windows: the same start-up as main.cpp, with the link over user32 and the GIS's
// atom library in place of the socket layer. The link window is a native window of this thread,
// whose messages Qt's event loop dispatches with its own.

#include "dataset/work_state.h"
#include "desktop/instance_lock.h"
#include "desktop/qt_desktop.h"
#include "gislink/link.h"
#include "program_start.h"
#include "sheet_findings.h"
#include "shell/frm_list_caps.h"
#include "shell/pass_journal_keeper.h"
#include "test_hook.h"
#include "wizard_pages.h"
#include "win32_link_window_host.h"
#include "winmsg/win32_link_platform.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    program::PrepareApplication();
    // PROJ's database, which the sheet checks need, ships in the folder "proj" beside the program;
    // a PROJ_DATA of the user's own is kept.
    if (qEnvironmentVariableIsEmpty("PROJ_DATA") && qEnvironmentVariableIsEmpty("PROJ_LIB"))
        qputenv("PROJ_DATA", QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/proj").toLocal8Bit());
    desktop::QtDesktop desktop;

    winmsg::Win32LinkPlatform::Options options;
    options.showNotLinkedBox = [&desktop] { desktop.ShowMessageBox(nullptr, program::kNotLinkedBox); };
    options.explainNoAtomLibrary = [&desktop](const std::string& reason) {
        desktop.ShowMessageBox(nullptr, {QString::fromStdString(reason), desktop::kApplicationTitle,
                                         desktop::BoxIcon::Exclamation});
    };
    options.processPendingEvents = [] { QCoreApplication::processEvents(); };
    winmsg::Win32LinkPlatform platform(std::move(options));
    // A GIS silent this long is asked about: wait on, or give the step up.
    platform.AskWhenSilent(program::kGisPatience, [&desktop] { return program::WaitOnSilentGis(desktop); });
    gislink::Link link(platform);
    Win32LinkWindowHost host;

    dataset::WorkState state;
    desktop::InstanceLock instance;
    shell::PassJournalKeeper journal;
    shell::frmListCaps linkWindow(link, state, desktop, instance, host, program::MakePage, &journal);
    linkWindow.SetSheetChecks(program::CheckSheetBytes);
    // The one argument the program takes: a saved sheet to open again.
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() > 1)
        linkWindow.OpenOnFirstShow(arguments.at(1));
    QTimer::singleShot(0, &linkWindow, &shell::frmListCaps::Load);
    program::OnStarted(linkWindow);
    return application.exec();
}
