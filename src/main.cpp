// Sorvanta: the link window comes first; its Load links to the GIS, and the GIS's click on it
// opens the main window. The program's one argument is a saved sheet to open again; the one
// setting it reads is the catalogue saved sheets go into (sorvanta.conf). It ends only by the main
// window's Exit or close box, when start-up refuses to go on, or at SIGTERM or SIGHUP.

#include "dataset/work_state.h"
#include "desktop/foreground.h"
#include "desktop/instance_lock.h"
#include "desktop/qt_desktop.h"
#include "gislink/link.h"
#include "program_signals.h"
#include "program_start.h"
#include "saved_sheet_catalogue.h"
#include "sheet_findings.h"
#include "shell/frm_list_caps.h"
#include "shell/pass_journal_keeper.h"
#include "wizard_pages.h"
#include "socket_link_window_host.h"
#include "winmsg/endpoint.h"
#include "winmsg/qt_dispatcher.h"
#include "winmsg/socket_link_platform.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    program::PrepareApplication();
    desktop::QtDesktop desktop;
    desktop::ForwardShownWindows forwardShownWindows;

    std::unique_ptr<winmsg::Endpoint> endpoint;
    try {
        endpoint = std::make_unique<winmsg::Endpoint>();
    } catch (const std::exception& refused) {
        std::fprintf(stderr, "sorvanta: %s\n", refused.what());
        return 1;
    }
    winmsg::QtDispatcher dispatcher(*endpoint);
    winmsg::SocketLinkPlatform platform(
        *endpoint, {
                       // Qt's loop dispatches the endpoint too, through the dispatcher.
                       [] { QCoreApplication::processEvents(); },
                       [&desktop] { desktop.ShowMessageBox(nullptr, program::kNotLinkedBox); },
                       desktop::BringForwardWindow,
                   });
    // A GIS silent this long is asked about: wait on, or give the step up.
    platform.AskWhenSilent(program::kGisPatience, [&desktop] { return program::WaitOnSilentGis(desktop); });
    gislink::Link link(platform);
    SocketLinkWindowHost host(platform);

    dataset::WorkState state;
    desktop::InstanceLock instance;
    shell::PassJournalKeeper journal;
    shell::frmListCaps linkWindow(link, state, desktop, instance, host, program::MakePage, &journal);
    program::HandleSessionSignals([&journal] { journal.Sync(); });
    linkWindow.SetSheetChecks(program::CheckSheetBytes);
    std::string settingsWarning;
    linkWindow.SetCatalogueAdd(program::CatalogueAddFromSettings(program::WizardSettingsFile(), settingsWarning));
    if (!settingsWarning.empty())
        std::fprintf(stderr, "sorvanta: %s\n", settingsWarning.c_str());
    // The one argument the program takes: a saved sheet to open again.
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() > 1)
        linkWindow.OpenOnFirstShow(arguments.at(1));
    QTimer::singleShot(0, &linkWindow, &shell::frmListCaps::Load);
    return application.exec();
}
