/*
 * Runs sis and the wizard on a private screen and stands in for the user's hands and eyes. Input
 * goes out through separate xdotool runs, while progress is read by polling two things every 50
 * ms: the log file sis writes and the name of the active window. WaitForActive remembers the
 * window it found, and ClickTwips aims at that one, so a wait has to come before a click. Keys and
 * typed text go to whatever window has the focus at that moment.
 */
#include "traced_pass_wizard.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// A failed run gives an empty string, so a window that vanishes before its name is read simply
// doesn't match and WaitForActive looks again.
std::string Xdotool(const std::vector<std::string>& arguments)
{
    const testing_support::RunResult result = testing_support::RunToEnd("/usr/bin/xdotool", arguments);
    return result.status == 0 ? result.output : std::string();
}

// Counts matches that don't overlap. The part must not be empty, or the search would never move
// forward.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace

WizardOnScreen::WizardOnScreen(const std::filesystem::path& scan, const std::vector<std::string>& gisOptions)
{
    screen_.SetUp();
    // A constructor can't return an assertion result, so a failed screen set-up just leaves
    // started_ false for Started() to report.
    if (::testing::Test::HasFatalFailure())
        return;
    // The screen's variables are this process's now; the rest keeps both programs off the user's
    // own link folder, lock, settings and journal.
    const std::string home = folder_.Path().string();
    const std::vector<std::string> environment{"SORVANTA_WINMSG_DIR=" + home, "HOME=" + home,
                                               "XDG_RUNTIME_DIR=" + home, "XDG_DATA_HOME=" + home};
    std::vector<std::string> arguments{"--actions", "--log", (folder_.Path() / "sis.log").string()};
    arguments.insert(arguments.end(), gisOptions.begin(), gisOptions.end());
    arguments.push_back(scan.string());
    gis_ = std::make_unique<testing_support::ChildProcess>(SIS_PATH, arguments, environment);
    // The wizard is started only once sis serves the link window, as it needs that window to reach
    // the GIS.
    if (!WaitForGisLog("serving the link window", 1))
        return;
    wizard_ = std::make_unique<testing_support::ChildProcess>(SORVANTA_PATH, std::vector<std::string>{}, environment);
    started_ = true;
}

WizardOnScreen::~WizardOnScreen()
{
    // Both programs go before the screen they draw on. Left to the members' own destruction, they
    // would end only after TearDown, since that runs after this body.
    wizard_.reset();
    gis_.reset();
    screen_.TearDown();
}

::testing::AssertionResult WizardOnScreen::Started() const
{
    if (started_)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "sis did not serve its link window; it logged:\n" << GisLog();
}

// Reads the whole file anew on each call; a log that doesn't exist yet reads as empty, so polling
// can begin before sis has written anything.
std::string WizardOnScreen::GisLog() const
{
    std::ifstream in(folder_.Path() / "sis.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

::testing::AssertionResult WizardOnScreen::WaitForGisLog(const std::string& text, int count,
                                                         std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t seen = 0;
    do {
        // The count is a total since sis started, and more than asked for also passes. The loop
        // looks once before it checks the time, so even a zero timeout gets one look.
        if ((seen = Occurrences(GisLog(), text)) >= static_cast<std::size_t>(count))
            return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure() << "sis logged \"" << text << "\" " << seen << " times, not " << count;
}

::testing::AssertionResult WizardOnScreen::WaitUntilTheGisIsQuiet(std::chrono::milliseconds quiet) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::size_t size = GisLog().size();
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        // A change in the log's size restarts the quiet period. With the default 300 ms, the log
        // must stay the same size over about six looks in a row; 30 seconds of steady logging ends
        // the wait as a failure.
        if (const std::size_t now = GisLog().size(); now != size) {
            size = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since >= quiet) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "sis kept logging; it logged:\n" << GisLog();
}

::testing::AssertionResult WizardOnScreen::WaitForActive(const std::string& title, bool anotherThanTheLast,
                                                         std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string name;
    do {
        if (const XWindow window = ActiveWindow(); window != 0 && !(anotherThanTheLast && window == active_)) {
            name = Xdotool({"getwindowname", std::to_string(window)});
            // A case-sensitive match on part of the name: "SORV" finds the message boxes but not
            // the main window "Sorvanta", and the newline xdotool prints after the name does no
            // harm.
            if (name.find(title) != std::string::npos) {
                active_ = window;
                return ::testing::AssertionSuccess();
            }
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < deadline);
    std::string errors;
    // There is no wizard to ask if the constructor stopped early.
    if (wizard_)
        errors = wizard_->Errors();
    return ::testing::AssertionFailure() << "no window \"" << title << "\" came active; the active one is \"" << name
                                         << "\"; the wizard wrote: " << errors;
}

// All keys go in one xdotool run, which keeps them in order with 30 ms between them.
void WizardOnScreen::Keys(const std::vector<std::string>& keys)
{
    std::vector<std::string> arguments{"key", "--delay", "30"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Xdotool(arguments);
}

void WizardOnScreen::Type(const std::string& text) { Xdotool({"type", "--delay", "30", text}); }

void WizardOnScreen::ClickTwips(int left, int top, int width, int height) const
{
    // Trace page's Start, {240, 4080, 1095, 375}: (240 + 547) / 15 gives 52 and (4080 + 187) / 15
    // gives 284, in whole pixels from the window's corner.
    ClickIn(active_, (left + width / 2) / 15, (top + height / 2) / 15);
}

// Needs a started wizard. The error text is read after the wait, so it includes what the wizard
// writes while shutting down.
int WizardOnScreen::EndWizard(std::string& errors)
{
    wizard_->Signal(SIGTERM);
    const int status = wizard_->Wait(20s);
    errors = wizard_->Errors();
    return status;
}

}  // namespace e2e
