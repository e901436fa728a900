// The wizard as its own program: start-up advertises the link window, the GIS posts its click
// (at once, or when the user picks the program from the map window's Applications menu), the
// wizard opens its main window and hands the GIS back.

#include "sis/app/link_server.h"
#include "sis/app/link_ticker.h"
#include "sis/app/windowed.h"
#include "sis/engine/engine.h"
#include "support/child_process.h"
#include "support/private_folder.h"
#include "support/qt_windows.h"
#include "winmsg/endpoint.h"
#include "winmsg/qt_dispatcher.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

using testing_support::PrivateFolder;

// The wizard program, linked through the folder.
std::unique_ptr<ChildProcess> StartWizard(const PrivateFolder& folder)
{
    return std::make_unique<ChildProcess>(SORVANTA_PATH, std::vector<std::string>{}, folder.WizardEnvironment());
}

TEST(WizardProgramTest, StartUpIsOpenedByTheGisClickAndEndsOnSigterm)
{
    // SIGTERM (logout, shutdown) and SIGHUP (a closed terminal) end the program cleanly, its
    // journal on the disk: status 0, not death by the signal.
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        const PrivateFolder dir("sorvanta-e2e-start-");
        const std::string env = "SORVANTA_WINMSG_DIR=" + dir.Path().string();
        ChildProcess gis(SIS_PATH, {"--headless"}, {env});
        ASSERT_TRUE(gis.WaitForErrors("serving the link window")) << gis.Errors();
        const auto wizard = StartWizard(dir);

        const std::string advertised = "sis: advertised by window ";
        ASSERT_TRUE(gis.WaitForErrors(advertised, std::chrono::seconds(20))) << gis.Errors();
        const std::string after = gis.Errors().substr(gis.Errors().find(advertised) + advertised.size());
        const std::string window = after.substr(0, after.find('\n'));
        // The click is posted while the advertise message is handled; Load then releases the GIS,
        // and the click's handler releases it once more after showing the main window.
        const std::string expected = advertised + window + "\nsis: posted message 0xF5 to window " + window +
                                     "\nsis: released with 1\nsis: released with 1\n";
        EXPECT_TRUE(gis.WaitForErrors(expected, std::chrono::seconds(20))) << gis.Errors();

        wizard->Signal(signal);
        EXPECT_EQ(wizard->Wait(), 0);
        EXPECT_EQ(wizard->Errors().find("sorvanta:"), std::string::npos) << wizard->Errors();
    }
}

// The map window's GIS in this process, the wizard in its own: with the click no longer posted at
// once, the user opens the wizard from the Applications menu, under the title of its link window.
TEST(WizardProgramTest, TheApplicationsMenuOfTheMapWindowOpensTheWizard)
{
    testing_support::EnsureQtApplication();
    PrivateFolder dir("sorvanta-e2e-menu-");
    dir.LinkThisProcess();
    sis::EngineSettings settings;
    settings.autoOpen = false;
    sis::Engine engine(settings);
    std::vector<std::string> log;
    engine.SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
    winmsg::Endpoint endpoint;
    sis::LinkServer server(endpoint, engine);
    winmsg::QtDispatcher dispatcher(endpoint);
    sis::LinkTicker ticker(server);
    QTemporaryDir settingsFolder;
    QSettings store(settingsFolder.filePath(QStringLiteral("sis.ini")), QSettings::IniFormat);
    sis::MapWindow window(engine, store, {}, {}, sis::NamerFor(endpoint));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto wizard = StartWizard(dir);
    // Start-up ends by handing the GIS back; nothing is clicked for it.
    const auto released = [&log] { return std::ranges::count(log, std::string("released with 1")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return released() == 1; }, 20000)) << testing::PrintToString(log);
    ASSERT_EQ(engine.Applications().size(), 1u);

    auto* menu = window.findChild<QMenu*>(QStringLiteral("applicationsMenu"));
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* program = menu->actions().front();
    EXPECT_EQ(program->text(), QStringLiteral("ListCaps"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(program).center());

    // The wizard shows its main window and releases the GIS once more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return released() == 2; }, 20000)) << testing::PrintToString(log);
    // SIGTERM ends the program cleanly, its journal on the disk.
        EXPECT_EQ(wizard->Terminate(), 0);
    EXPECT_EQ(wizard->Errors().find("sorvanta:"), std::string::npos) << wizard->Errors();
}

}  // namespace
