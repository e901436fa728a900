// Start-up on Windows as the user meets it when something is wrong: no GIS window, and the
// program already running. The link window is wired as main_win32.cpp wires it (the test GIS and
// the test atom library beside the test), and sorvanta.exe itself runs as its own process.

#include "dataset/work_state.h"
#include "desktop/instance_lock.h"
#include "desktop/no_gis_box.h"
#include "gislink/link.h"
#include "shell/frm_list_caps.h"
#include "wizard_pages.h"
#include "support/qt_windows.h"
#include "support/scripted_desktop.h"
#include "program_process.h"
#include "test_gis_process.h"
#include "win32_link_window_host.h"
#include "winmsg/win32_link_platform.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// windows.h names MessageBoxW so; the desktop's MessageBox is meant here.
#undef MessageBox

namespace {

using namespace std::chrono_literals;

const desktop::MessageBox kAlreadyRunningBox{QStringLiteral("既に起動しています．"), QStringLiteral("エラー"),
                                             desktop::BoxIcon::Exclamation};

// sorvanta.exe in a process of its own.
class ProgramProcess : public wine_test::ProgramProcess {
public:
    ProgramProcess() : wine_test::ProgramProcess(QString::fromUtf8(SORVANTA_PATH)) {}
};

class Win32StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::EnsureQtApplication();
        wine_test::ForgetEarlierPasses();
    }

    // The start-up of main_win32.cpp in this process, its boxes answered by the scripted desktop.
    void LoadTheLinkWindow(desktop::InstanceLock& instance)
    {
        winmsg::Win32LinkPlatform::Options options;
        options.atomLibrary = wine_test::ProgramFolder() + "GLCORE32.DLL";
        options.showNotLinkedBox = [] { ADD_FAILURE() << "the not-linked box"; };
        options.explainNoAtomLibrary = [](const std::string& reason) { ADD_FAILURE() << reason; };
        options.processPendingEvents = [] { QCoreApplication::processEvents(); };
        winmsg::Win32LinkPlatform platform(std::move(options));
        gislink::Link link(platform);
        Win32LinkWindowHost host;
        dataset::WorkState state;
        shell::frmListCaps linkWindow(link, state, desktop_, instance, host, program::MakePage);
        linkWindow.Load();
        EXPECT_EQ(linkWindow.MainWindow(), nullptr);
    }

    testing_support::ScriptedDesktop desktop_;
};

// The GIS's click on the advertised window opens the main window; its close box ends the program
// and hands the GIS back for good.
TEST_F(Win32StartUpTest, TheGisClickOpensTheMainWindowAndItsCloseBoxEndsTheProgram)
{
    wine_test::TestGisProcess gis({.clickOnAdvertise = wine_test::AdvertiseClick::Window});
    ProgramProcess program;
    ASSERT_TRUE(program.Started());
    const HWND main = program.WaitForWindow(QStringLiteral("Sorvanta"));
    ASSERT_NE(main, nullptr) << "no main window";
    EXPECT_TRUE(IsWindowVisible(main));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);

    std::vector<std::string> heard;
    for (const wine_test::Arrival& arrival : gis.Stop())
        heard.push_back(arrival.message + " " + std::to_string(arrival.wParam));
    EXPECT_EQ(heard, (std::vector<std::string>{"WM_GISLINK_ADVERTISE 0", "WM_GISLINK_RELEASE 1", "WM_GISLINK_RELEASE 1",
                                               "WM_GISLINK_RELEASE 0"}));
}

TEST_F(Win32StartUpTest, WithNoGisWindowTheProgramSaysSoAndEnds)
{
    desktop::InstanceLock instance(QString::fromStdString(wine_test::ProgramFolder()) + QStringLiteral("start-up.lock"));
    LoadTheLinkWindow(instance);
    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].box, desktop::kNoGisBox);
    EXPECT_EQ(desktop_.endRequests, 1);

    // The program itself shows its box, and closing it ends the program.
    ProgramProcess program;
    ASSERT_TRUE(program.Started());
    const HWND box = program.WaitForWindow(desktop::kNoGisBox.title);
    ASSERT_NE(box, nullptr) << "no box titled " << desktop::kNoGisBox.title.toStdString();
    PostMessageW(box, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(Win32StartUpTest, WhileTheProgramRunsASecondOneSaysSoAndLeavesTheGisAlone)
{
    wine_test::TestGisProcess gis;
    ProgramProcess first;
    ASSERT_TRUE(first.Started());
    // The first instance holds the lock file once it has started.
    const QString lockPath = desktop::InstanceLock::DefaultPath();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!QFile::exists(lockPath) && std::chrono::steady_clock::now() < deadline && first.Running())
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(QFile::exists(lockPath)) << lockPath.toStdString();
    // Linked and waiting for the GIS's click: its link window is there, and no box.
    ASSERT_NE(first.WaitForWindow(QStringLiteral("ListCaps")), nullptr);

    desktop::InstanceLock instance;
    LoadTheLinkWindow(instance);
    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].box, kAlreadyRunningBox);
    EXPECT_EQ(desktop_.endRequests, 1);

    ProgramProcess second;
    ASSERT_TRUE(second.Started());
    const HWND box = second.WaitForWindow(kAlreadyRunningBox.title);
    ASSERT_NE(box, nullptr);
    PostMessageW(box, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_TRUE(first.Running());

    // Only the first instance spoke to the GIS: one advertise of its window.
    int advertised = 0;
    for (const wine_test::Arrival& arrival : gis.Stop())
        advertised += arrival.message == "WM_GISLINK_ADVERTISE";
    EXPECT_EQ(advertised, 1);
}

}  // namespace
