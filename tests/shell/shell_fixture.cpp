/*
 * Runs the program against a recorded GIS and a scripted desktop, acting through real Qt mouse and
 * key events. The constructor builds the link window, Home() loads it and plays the click that
 * opens the main window, and WalkTo() begins a pass and steps through its pages. Page() and
 * Strip() read that pass, so they throw before one is begun. Choose(), Press() and Click() process
 * pending events before they return, so a test sees the results. Link messages gather in the
 * recorder until Forget(), and Sent() turns them into text.
 */
#include "shell_fixture.h"

#include "desktop/widget_look.h"
#include "gislink/link.h"
#include "support/qt_windows.h"
#include "wizard_pages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace shell_test {

// No real window is made. The fixed handle is the one ClickingGis compares posted messages with.
gislink::WindowHandle FakeLinkWindowHost::CreateLinkWindow(std::string_view caption)
{
    captions.emplace_back(caption);
    return kHandle;
}

void FakeLinkWindowHost::PostClick()
{
    ASSERT_TRUE(click_) << "the link window takes no click";
    click_();
}

ShellTest::ShellTest()
{
    // Qt needs its application object before any widget, which is why the link window is made here
    // in the body and not where it is declared.
    testing_support::EnsureQtApplication();
    gis.windowsByClass["AfxFrameOrView40"] = kGisWindow;
    linkWindow = std::make_unique<shell::frmListCaps>(link, state, desktop, instance, host, program::MakePage);
}

void ShellTest::TearDown()
{
    // The windows must be gone before the check for leftovers. A test that has already reset the
    // pointer does no harm.
    linkWindow.reset();
    EXPECT_EQ(testing_support::LeftoverWindows(), QStringList()) << "windows left behind";
}

shell::frmMain& ShellTest::Home()
{
    linkWindow->Load();
    host.PostClick();
    shell::frmMain* main = linkWindow->MainWindow();
    EXPECT_NE(main, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(main));
    Forget();
    return *main;
}

void ShellTest::Choose(QAction& item)
{
    QMenu* menu = nullptr;
    // An action knows what it was added to; the first of these that is a menu is taken. If none
    // is, menu ends up null and the assertion stops the test.
    for (QObject* holder : item.associatedObjects())
        if ((menu = qobject_cast<QMenu*>(holder)) != nullptr)
            break;
    ASSERT_NE(menu, nullptr);
    QMenuBar* bar = Main().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&item).center());
    // A disabled item leaves its menu open, as the user would find it.
    if (menu->isVisible())
        menu->close();
    QApplication::processEvents();
}

QWidget* ShellTest::ActiveWindow()
{
    const auto visibleActive = [] {
        QWidget* window = QApplication::activeWindow();
        return window != nullptr && window->isVisible();
    };
    // While one window closes and another opens there may be no active one, so this waits up to
    // two seconds and then gives null.
    return QTest::qWaitFor(visibleActive, 2000) ? QApplication::activeWindow() : nullptr;
}

void ShellTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* window = ActiveWindow();
    ASSERT_NE(window, nullptr) << "no window is active";
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

void ShellTest::Click(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void ShellTest::CaptureDone() { Page().cmdNext->setEnabled(true); }

shell::WizardPage& ShellTest::WalkTo(shell::WizardStep step)
{
    QTest::keyClick(&Main(), Qt::Key_B, Qt::ControlModifier);
    // The page is looked up afresh each time, because Next changes it. The walk only goes forward,
    // so the step must not lie behind the current page.
    while (Page().Step() != step) {
        CaptureDone();
        Click(Page().cmdNext);
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Page()));
    return Page();
}

QStringList ShellTest::VisibleWindows() { return testing_support::VisibleWindows(); }

shell::WizardPage& ShellTest::Page() const
{
    shell::WizardPage* page = Main().CurrentPass().CurrentPage();
    // A function that returns a reference cannot use ASSERT, so it throws, and GoogleTest reports
    // the exception as a failure.
    if (page == nullptr)
        throw std::logic_error("no page is shown");
    return *page;
}

shell::frmIndicate& ShellTest::Strip() const
{
    shell::frmIndicate* strip = Main().CurrentPass().CurrentStrip();
    if (strip == nullptr)
        throw std::logic_error("no strip is shown");
    return *strip;
}

std::string ShellTest::StripStateOf(const shell::frmIndicate& strip)
{
    std::string state;
    for (int step = 1; step <= 7; ++step) {
        const QLabel& label = *strip.StepLabel(static_cast<shell::WizardStep>(step));
        const QColor background = desktop::Background(label);
        const QColor text = desktop::TextColour(label);
        // Both colours are needed: G and R share the same grey background and differ only in the
        // text.
        if (background == Qt::white && text == Qt::black)
            state += 'W';
        else if (background == QColor(192, 192, 192) && text == Qt::black)
            state += 'G';
        else if (background == QColor(192, 192, 192) && text == QColor(255, 0, 0))
            state += 'R';
        else
            state += '?';
    }
    return state;
}

std::vector<std::string> ShellTest::Sent() const
{
    std::vector<std::string> sent;
    // Counts separately from the messages, because only EXECUTE and REQUEST have a text in
    // gis.commands. After TAKEOVER, EXECUTE, RELEASE, REQUEST, the two texts used are 0 and 1.
    std::size_t command = 0;
    for (const testing_support::SentMessage& m : gis.messages) {
        const auto named = std::find_if(gis.registered.begin(), gis.registered.end(),
                                        [&](const std::string& name) { return gis.MessageNumber(name) == m.message; });
        // Cuts the common prefix, so WM_GISLINK_EXECUTE becomes EXECUTE.
        std::string line = named == gis.registered.end() ? "?" : named->substr(std::string("WM_GISLINK_").size());
        if (line == "EXECUTE" || line == "REQUEST")
            line += " " + gis.commands.at(command++);
        // The cast to 16 bits restores the sign: a wParam of 0xFFFF reads as -1.
        if (line == "RELEASE")
            line += " " + std::to_string(static_cast<std::int16_t>(m.wParam));
        sent.push_back(line);
    }
    return sent;
}

void ShellTest::Forget()
{
    // Messages and commands are cleared together, since Sent() pairs them by order from the start.
    // The registered names stay, or later messages would read as a question mark.
    gis.messages.clear();
    gis.commands.clear();
    gis.commandBytes.clear();
}

}  // namespace shell_test
