#pragma once
// The `sorvanta` program and `sis`'s map window as a user has them: both as programs of their
// own on a private X screen with a window manager, linked through a private folder. The user's
// hand on the wizard is xdotool's keys and clicks into the active window; the map user's clicks
// are `sis`'s scripted actions (its standard input), each answering the next pick.

#include "support/child_process.h"
#include "support/private_folder.h"
#include "x_session.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

class WizardOnScreen {
public:
    // Starts the screen, `sis --actions` with the scan (its log in the folder; `gisOptions` before
    // the scan) and, once it serves its link window, the wizard, which the GIS's click opens.
    // Check Started() before going on.
    explicit WizardOnScreen(const std::filesystem::path& scan, const std::vector<std::string>& gisOptions = {});
    ~WizardOnScreen();
    WizardOnScreen(const WizardOnScreen&) = delete;
    WizardOnScreen& operator=(const WizardOnScreen&) = delete;

    ::testing::AssertionResult Started() const;
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    // The map user's actions, written ahead of the picks they answer.
    void Gis(const std::string& actions) { gis_->Write(actions); }
    // What `sis` logged so far.
    std::string GisLog() const;
    // Waits until `sis` has logged `text` `count` times in all.
    ::testing::AssertionResult WaitForGisLog(const std::string& text, int count,
                                             std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

    // Waits until `sis` has logged nothing for `quiet`: the wizard has done its step's work with
    // the GIS (its conversions, drawing, the release) and waits in its event loop, so that keys
    // reach the page as the step left it rather than a nested event loop of a call under way.
    ::testing::AssertionResult WaitUntilTheGisIsQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(300)) const;
    // Waits until the active window's title contains `title`; Active() is then that window.
    // `anotherThanTheLast`: a window other than the one found last (two boxes of one title in a
    // row, the first one still closing).
    ::testing::AssertionResult WaitForActive(const std::string& title, bool anotherThanTheLast = false,
                                             std::chrono::milliseconds timeout = std::chrono::seconds(20));
    XWindow Active() const { return active_; }
    // Keys ("Return", "Down", "ctrl+b") and typed text into the active window.
    static void Keys(const std::vector<std::string>& keys);
    static void Type(const std::string& text);
    // A left click on the active window, at a place given in the page's twips (15 to a pixel on
    // a screen of 96 dots per inch, as Xvfb's): the middle of a button's rectangle.
    void ClickTwips(int left, int top, int width, int height) const;

    // SIGTERM to the wizard: its exit status (0 when it ended cleanly) and what it wrote.
    int EndWizard(std::string& errors);

private:
    XSession screen_;
    testing_support::PrivateFolder folder_{"sorvanta-traced-pass-"};
    std::unique_ptr<testing_support::ChildProcess> gis_, wizard_;
    XWindow active_ = 0;
    bool started_ = false;
};

}  // namespace e2e
