#pragma once
// The program as a test meets it: the link window on a recorded GIS, the scripted desktop, and
// helpers that act as the user does (menus, buttons, keys) and read what the screen shows.

#include "dataset/work_state.h"
#include "desktop/instance_lock.h"
#include "gislink/link.h"
#include "shell/frm_indicate.h"
#include "shell/frm_list_caps.h"
#include "shell/frm_main.h"
#include "shell/link_window_host.h"
#include "shell/wizard_page.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"
#include "support/qt_windows.h"
#include "support/recording_link_platform.h"
#include "support/scripted_desktop.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace shell_test {

// The GIS's side of the link window: the handle it is given, and the click it posts.
class FakeLinkWindowHost : public shell::LinkWindowHost {
public:
    static constexpr gislink::WindowHandle kHandle = 0x0BEE;

    gislink::WindowHandle CreateLinkWindow(std::string_view caption) override;
    void OnClick(std::function<void()> click) override { click_ = std::move(click); }
    // The BM_CLICK the GIS posts to the advertised window.
    void PostClick();

    std::vector<std::string> captions;  // one per window made

private:
    std::function<void()> click_;
};

// The GIS in the test process, opening the main window as the real one does: by clicking the
// window the program advertised.
struct ClickingGis {
    explicit ClickingGis(FakeLinkWindowHost& host) : inProcess(engine)
    {
        inProcess.onPostedMessage = [&host](const sis::InProcessLinkPlatform::PostedMessage& posted) {
            if (posted.window == FakeLinkWindowHost::kHandle && posted.message == sis::Engine::kButtonClick)
                host.PostClick();
        };
    }
    ClickingGis(const ClickingGis&) = delete;
    ClickingGis& operator=(const ClickingGis&) = delete;

    sis::Engine engine;
    sis::InProcessLinkPlatform inProcess;
    gislink::Link link{inProcess};
};

// The recorded GIS, which can also tell the test each time a message goes out.
class WatchedGis : public testing_support::RecordingLinkPlatform {
public:
    std::function<void()> onSend;

    std::int32_t SendMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) override
    {
        if (onSend)
            onSend();
        return RecordingLinkPlatform::SendMessageTo(window, message, wParam, lParam);
    }
};

class ShellTest : public ::testing::Test {
protected:
    static constexpr gislink::WindowHandle kGisWindow = 0x1234;

    ShellTest();
    void TearDown() override;

    // Start-up and the GIS's click: the main window, shown and active. The link messages of
    // start-up are forgotten, so Sent() tells what came after.
    shell::frmMain& Home();
    shell::frmMain& Main() const { return *linkWindow->MainWindow(); }

    // --- as the user acts
    // Opens the item's menu from the menu bar and clicks the item.
    void Choose(QAction& item);
    // The active window, once there is a visible one.
    static QWidget* ActiveWindow();
    // A key to the widget that has the focus in the active window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QWidget* button);
    // Begin, then Next on every page up to that step. Pages whose capture content is not there
    // yet have their Next enabled here, as a finished capture would.
    shell::WizardPage& WalkTo(shell::WizardStep step);
    void CaptureDone();

    // --- what the screen shows
    // The names of the visible windows, in a fixed order.
    static QStringList VisibleWindows();
    // The page of the pass; fails the test when none is shown.
    shell::WizardPage& Page() const;
    shell::frmIndicate& Strip() const;
    // One letter per step label, lblStart first: W white, G grey (reached), R grey with red text
    // (done); ? for anything else.
    std::string StripState() const { return StripStateOf(Strip()); }
    static std::string StripStateOf(const shell::frmIndicate& strip);

    // The link messages since Home() or the last Forget(): "TAKEOVER", "RELEASE 1",
    // "EXECUTE <command text>", ...
    std::vector<std::string> Sent() const;
    void Forget();

    testing_support::ScriptedDesktop desktop;
    dataset::WorkState state;
    WatchedGis gis;
    gislink::Link link{gis};
    FakeLinkWindowHost host;
    QTemporaryDir runtime;
    desktop::InstanceLock instance{runtime.filePath(QStringLiteral("sorvanta.lock"))};
    std::unique_ptr<shell::frmListCaps> linkWindow;
};

}  // namespace shell_test
