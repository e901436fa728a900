/*
 * Runs start-up against a fake GIS, desktop and window host: Load is called on the link window,
 * and the records those fakes kept are compared. Load ends the program with one message box when
 * the instance lock is taken or no GIS window is found. Otherwise it advertises the link window,
 * sends RELEASE 1 and leaves the main window unmade or hidden until a click arrives. The last test
 * gets that click from an engine in process.
 */
#include "shell_fixture.h"

#include "gislink/link.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"
#include "wizard_pages.h"

#include <QApplication>
#include <QPushButton>

namespace shell_test {
namespace {

using desktop::BoxButtons;
using desktop::BoxIcon;
using Lines = std::vector<std::string>;

TEST_F(ShellTest, ASecondInstanceSaysSoAndEndsBeforeTouchingTheGis)
{
    // Held by a local to the end of the test, so the lock is still taken while Load runs.
    desktop::InstanceLock running(runtime.filePath(QStringLiteral("sorvanta.lock")));
    ASSERT_TRUE(running.TryAcquire());

    linkWindow->Load();

    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].box, (desktop::MessageBox{QStringLiteral("既に起動しています．"),
                                                         QStringLiteral("エラー"), BoxIcon::Exclamation}));
    EXPECT_EQ(desktop.endRequests, 1);
    EXPECT_TRUE(gis.messages.empty());
    EXPECT_TRUE(gis.findClasses.empty());
    EXPECT_TRUE(host.captions.empty());
}

TEST_F(ShellTest, WithoutTheGisItSaysSoAndEnds)
{
    gis.windowsByClass.clear();

    linkWindow->Load();

    ASSERT_EQ(desktop.boxes.size(), 1u);
    // The two line breaks are single CRs; the second text begins with a space.
    EXPECT_EQ(desktop.boxes[0].box,
              (desktop::MessageBox{QStringLiteral("** SIS が作動していません． **\r\r"
                                                  " SIS を起動した後に，操作をやり直して下さい．"),
                                   QStringLiteral("エラー"), BoxIcon::Exclamation, BoxButtons::Ok}));
    EXPECT_EQ(desktop.endRequests, 1);
    EXPECT_EQ(Sent(), Lines{"ADVERTISE"}) << "nothing follows the advertise message";
    EXPECT_EQ(linkWindow->MainWindow(), nullptr);
}

TEST_F(ShellTest, StartUpLinksReleasesAndWaitsForTheGissClick)
{
    linkWindow->Load();

    EXPECT_EQ(host.captions, Lines{"ListCaps"});
    EXPECT_EQ(link.State().ownWindow, FakeLinkWindowHost::kHandle);
    EXPECT_EQ(Sent(), (Lines{"ADVERTISE", "RELEASE 1"}));
    EXPECT_EQ(VisibleWindows(), QStringList()) << "the link window stays hidden, the main window waits";
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(desktop.endRequests, 0);

    // Drops the start-up messages, so that the RELEASE 1 expected below can only be the click's.
    Forget();
    host.PostClick();
    EXPECT_EQ(VisibleWindows(), QStringList{QStringLiteral("frmMain")});
    EXPECT_EQ(Sent(), Lines{"RELEASE 1"});

    // The main window is made once: a later click shows the same one.
    shell::frmMain* first = linkWindow->MainWindow();
    // Hidden first, so that being visible again proves the second click showed it.
    first->hide();
    host.PostClick();
    EXPECT_EQ(linkWindow->MainWindow(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(ShellTest, TheGisOpensTheMainWindowByClickingTheAdvertisedWindow)
{
    // A link of its own over the GIS in process, and the program's windows made with it.
    ClickingGis gis(host);
    linkWindow = std::make_unique<shell::frmListCaps>(gis.link, state, desktop, instance, host, program::MakePage);

    linkWindow->Load();
    EXPECT_EQ(gis.engine.Applications(), std::vector<sis::WindowHandle>{FakeLinkWindowHost::kHandle});
    // The engine's click is a posted message: it reaches the window host here, not during Load.
    gis.inProcess.DeliverPostedMessages();

    ASSERT_NE(linkWindow->MainWindow(), nullptr);
    EXPECT_EQ(VisibleWindows(), QStringList{QStringLiteral("frmMain")});
    // The local gis dies at the end of this body, but linkWindow belongs to the fixture and would
    // outlive it.
    linkWindow.reset();  // before the link it was made with
}

}  // namespace
}  // namespace shell_test
