// Start-up as the user meets it when something is wrong: the program's link window over the real
// socket layer, with no GIS running, with the program already running in another process, and
// the GIS's link as another user on the machine sees it.

#include "dataset/work_state.h"
#include "desktop/instance_lock.h"
#include "desktop/no_gis_box.h"
#include "gislink/link.h"
#include "shell/frm_list_caps.h"
#include "wizard_pages.h"
#include "socket_link_window_host.h"
#include "support/child_process.h"
#include "support/private_folder.h"
#include "support/qt_windows.h"
#include "support/scripted_desktop.h"
#include "winmsg/endpoint.h"
#include "winmsg/qt_dispatcher.h"
#include "winmsg/socket_link_platform.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::RunToEnd;

class StartUpFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::EnsureQtApplication();
        folder_.LinkThisProcess();
    }

    // The program's start-up in this process, wired as main() wires it, with the lock file
    // where a wizard whose runtime folder is dir_ keeps it.
    void LoadTheLinkWindow()
    {
        winmsg::Endpoint endpoint;
        winmsg::QtDispatcher dispatcher(endpoint);
        winmsg::SocketLinkPlatform platform(endpoint, {[] { QCoreApplication::processEvents(); }, {}, {}});
        gislink::Link link(platform);
        SocketLinkWindowHost host(platform);
        desktop::InstanceLock instance(QString::fromStdString((dir_ / "sorvanta.lock").string()));
        dataset::WorkState state;
        shell::frmListCaps linkWindow(link, state, desktop_, instance, host, program::MakePage);
        linkWindow.Load();
        EXPECT_EQ(linkWindow.MainWindow(), nullptr);
    }

    testing_support::PrivateFolder folder_{"sorvanta-e2e-faults-"};
    const fs::path& dir_ = folder_.Path();
    testing_support::ScriptedDesktop desktop_;
};

TEST_F(StartUpFaultTest, WithNoGisRunningTheProgramSaysSoAndEnds)
{
    LoadTheLinkWindow();

    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].box, desktop::kNoGisBox);
    EXPECT_EQ(desktop_.endRequests, 1);
}

TEST_F(StartUpFaultTest, WhileTheProgramRunsASecondOneSaysSoAndLeavesTheGisAlone)
{
    ChildProcess gis(SIS_PATH, {"--headless"});
    ASSERT_TRUE(gis.WaitForErrors("serving the link window")) << gis.Errors();
    ChildProcess wizard(SORVANTA_PATH, {}, folder_.WizardEnvironment());
    ASSERT_TRUE(gis.WaitForErrors("released with 1\nsis: released with 1\n", std::chrono::seconds(20))) << gis.Errors();
    const std::string before = gis.Errors();

    LoadTheLinkWindow();

    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].box, (desktop::MessageBox{QStringLiteral("既に起動しています．"), QStringLiteral("エラー"),
                                                          desktop::BoxIcon::Exclamation}));
    EXPECT_EQ(desktop_.endRequests, 1);
    EXPECT_FALSE(gis.WaitForErrors(before + "sis:", std::chrono::milliseconds(300))) << "the GIS heard from it";
    EXPECT_EQ(wizard.Terminate(), 0);
}

TEST_F(StartUpFaultTest, WithTheMessageRegistryDamagedBehindTheGisTheProgramFindsNoLinkAndSendsNothing)
{
    ChildProcess gis(SIS_PATH, {"--headless"});
    ASSERT_TRUE(gis.WaitForErrors("serving the link window")) << gis.Errors();
    std::ofstream(dir_ / "messages", std::ios::app) << "0001 JUNK\n";
    const std::string before = gis.Errors();

    LoadTheLinkWindow();

    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].box, desktop::kNoGisBox);
    EXPECT_EQ(desktop_.endRequests, 1);
    EXPECT_FALSE(gis.WaitForErrors(before + "sis:", std::chrono::milliseconds(300))) << "the GIS heard from it";
}

// Another user runs the command-line client against this user's GIS, as that user: through its
// own default folder, and pointed at this user's folder by name.
TEST_F(StartUpFaultTest, AnotherUserCanNeitherFindNorDriveTheGisLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a client as another user needs root";
    ChildProcess gis(SIS_PATH, {"--headless"});
    ASSERT_TRUE(gis.WaitForErrors("serving the link window")) << gis.Errors();

    // A copy the other user may run, wherever the build tree is.
    const fs::path tools = fs::temp_directory_path() / ("sorvanta-e2e-tools-" + std::to_string(::getpid()));
    fs::create_directories(tools);
    const fs::path client = tools / "gislink-send";
    fs::copy_file(GISLINK_SEND_PATH, client, fs::copy_options::overwrite_existing);
    fs::permissions(tools, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const std::string nobody = "65534";
    const std::vector<std::string> asNobody = {"/usr/bin/setpriv", "--reuid=" + nobody, "--regid=" + nobody,
                                               "--clear-groups", "--"};

    // This user's client drives it: the cases below fail for the user, not for the command.
    const auto own = RunToEnd(client.string(), {"GISGETLISTSIZE&", "-s", "sel"});
    ASSERT_EQ(own.status, 0) << own.errors;

    struct Case {
        const char* what;
        std::vector<std::string> environment;
    };
    for (const Case& c : {Case{"its own folder", {}}, Case{"this user's folder", {"SORVANTA_WINMSG_DIR=" + dir_.string()}}}) {
        for (const std::vector<std::string>& command : {std::vector<std::string>{"--probe"},
                                                        std::vector<std::string>{"GISGETLISTSIZE&", "-s", "sel"}}) {
            std::vector<std::string> arguments = {"-u", "SORVANTA_WINMSG_DIR", "-u", "XDG_RUNTIME_DIR"};
            arguments.insert(arguments.end(), c.environment.begin(), c.environment.end());
            arguments.insert(arguments.end(), asNobody.begin(), asNobody.end());
            arguments.push_back(client.string());
            arguments.insert(arguments.end(), command.begin(), command.end());
            const auto run = RunToEnd("/usr/bin/env", arguments);
            EXPECT_EQ(run.status, 1) << c.what << " " << command[0] << ": " << run.output << run.errors;
            EXPECT_EQ(run.output, "") << c.what;
        }
    }
    // Only this user's client reached it.
    for (const char* heard : {"advertised by", "taken over by", "> GISGETLISTSIZE&"})
        EXPECT_EQ(gis.Errors().find(heard), gis.Errors().rfind(heard)) << heard << "\n" << gis.Errors();
    fs::remove_all(tools);
    fs::remove_all(fs::temp_directory_path() / ("sorvanta-winmsg-" + nobody));
}

}  // namespace
