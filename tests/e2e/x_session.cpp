/*
 * Gives the test process its own X server and window manager, then finds, clicks and measures
 * windows by running xdotool and xprop. SetUp works in a fixed order: the server starts and
 * reports its display number over a pipe, DISPLAY is set from it, and then the window manager is
 * started on that display. The window helpers turn a failed program run into 0 or false, and those
 * that wait ask again until a deadline.
 */
#include "x_session.h"

#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Started with the test process as its parent and ended with it, should the test die first.
// Its output goes to `log`.
pid_t Start(const std::vector<std::string>& command, const fs::path& log, int keepOpen = -1)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = ::open("/dev/null", O_RDONLY);
        // O_TRUNC empties the log at each start, so after a restart it holds the words of the
        // latest attempt alone.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(null, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        // The pipe is made close-on-exec. Clearing the flag here, in the child, lets this one
        // program inherit the descriptor and leaves the parent's copy of the flag as it was.
        if (keepOpen >= 0)
            ::fcntl(keepOpen, F_SETFD, 0);
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        // execvp finds the end of the arguments by this null. Should it return, the program could
        // not be run, and _exit leaves without running the exit handlers copied from the test
        // process.
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Ends a child and reaps it: SIGTERM first, up to about 5 s of waiting (100 times 50 ms), then
// SIGKILL. The pid is set to -1 afterwards, so a second call does nothing.
void End(pid_t& pid)
{
    // kill() takes 0 as the caller's process group and -1 as every process it may signal, so an
    // unset pid must not reach it.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int k = 0; k < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++k)
        std::this_thread::sleep_for(50ms);
    // 0 means the child still runs. If the loop above has already reaped it, waitpid gives -1
    // here, and no signal goes to a pid that may belong to another process by now.
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// The display number Xvfb writes to the descriptor once it listens; "" when none came in time.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        // Waiting in slices of 100 ms brings the deadline check round again. A slice without data
        // and an interrupted poll are both simply tried again.
        if (::poll(&wait, 1, 100) <= 0)
            continue;
        char c;
        // End of file means that no one holds the write end any more, as when the server has died.
        // It shows up at once only because SetUp closes its own write end before reading.
        if (::read(fd, &c, 1) != 1)
            return {};
        // The newline marks the number as complete: "9", "9", newline gives "99". Digits without a
        // newline are not returned when the time runs out.
        if (c == '\n')
            return number;
        number += c;
    }
    return {};
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed run gives an empty text, which ToWindow turns into 0, the value for no window.
std::string Xdotool(const std::vector<std::string>& arguments)
{
    const testing_support::RunResult result = testing_support::RunToEnd("/usr/bin/xdotool", arguments);
    return result.status == 0 ? result.output : std::string();
}

// stoul stops at the first character that is not a digit, so of several lines the first counts:
// "4194307\n4194310\n" gives 4194307. Empty or non-numeric text throws and becomes 0.
XWindow ToWindow(const std::string& text)
{
    try {
        return static_cast<XWindow>(std::stoul(text));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void XSession::SetUp()
{
    folder_ = fs::temp_directory_path() / ("sorvanta-x-" + std::to_string(::getpid()));
    // A folder left by an earlier process that had the same pid would make the session start with
    // old files.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    fs::permissions(folder_, fs::perms::owner_all);

    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    // -displayfd: the server picks a free display itself and names it on the descriptor.
    server_ = Start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"},
                    folder_ / "xvfb.log", ready[1]);
    ::close(ready[1]);
    const std::string number = ReadDisplayNumber(ready[0], 30s);
    ::close(ready[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start (it comes with scripts/debian-packages): "
                                 << Contents(folder_ / "xvfb.log");
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The window manager's defaults, and settings of the session's own for every program.
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", "/etc/xdg", 1);

    // The window manager names itself on the root window once it manages the screen. Now and
    // then it cannot open a screen that has only just said it listens and ends at once: it is
    // started again then, a few times.
    bool managing = false;
    for (int attempt = 0; attempt < 3 && !managing; ++attempt) {
        // Does nothing on the first attempt, or when the last manager ended by itself. One that
        // still runs without managing the screen is stopped before the next is started.
        End(windowManager_);
        windowManager_ = Start({"openbox", "--sm-disable"}, folder_ / "openbox.log");
        bool ended = false;
        // Up to 200 checks with 100 ms between them, about 20 s for an attempt plus the time xprop
        // takes.
        for (int k = 0; k < 200 && !managing && !ended; ++k) {
            const testing_support::RunResult check =
                testing_support::RunToEnd("/usr/bin/xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            managing = check.status == 0 && check.output.find("window id") != std::string::npos;
            if (!managing) {
                // This waitpid also reaps the process, so its pid is dropped right after;
                // otherwise End would later signal a number that is no longer ours.
                ended = ::waitpid(windowManager_, nullptr, WNOHANG) == windowManager_;
                if (ended)
                    windowManager_ = -1;
                else
                    std::this_thread::sleep_for(100ms);
            }
        }
    }
    ASSERT_TRUE(managing) << "openbox did not start (it comes with scripts/debian-packages): "
                          << Contents(folder_ / "openbox.log");
}

void XSession::TearDown()
{
    // The window manager is a client of the server, so it goes first, while its display still
    // exists.
    End(windowManager_);
    End(server_);
    fs::remove_all(folder_);
}

XWindow ActiveWindow() { return ToWindow(Xdotool({"getactivewindow"})); }

XWindow FindWindow(const std::string& titlePattern, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The search runs at least once, even with a timeout of 0.
    do {
        if (const XWindow found = ToWindow(Xdotool({"search", "--onlyvisible", "--name", titlePattern})))
            return found;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

void ClickIn(XWindow window, int x, int y)
{
    Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click",
             "1"});
}

int WindowHeight(XWindow window)
{
    const std::string shell = Xdotool({"getwindowgeometry", "--shell", std::to_string(window)});
    const auto at = shell.find("HEIGHT=");
    // 7 is the length of "HEIGHT=", and atoi stops at the end of that line: "HEIGHT=480" gives
    // 480. A failed run has no such text and gives 0.
    return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + 7);
}

namespace {

// The number after the last " = " or "# " of xprop's line for the property; 0 when it has none.
std::uint32_t PropertyNumber(XWindow window, const char* property)
{
    const testing_support::RunResult shown =
        testing_support::RunToEnd("/usr/bin/xprop", {"-id", std::to_string(window), property});
    const auto at = shown.output.find_last_of("=#");
    if (shown.status != 0 || at == std::string::npos)
        return 0;
    // Base 0 takes both forms xprop prints: "= 1234" is read as decimal, "# 0x1a00003" as
    // hexadecimal. strtoul skips the blank after the sign.
    return static_cast<std::uint32_t>(std::strtoul(shown.output.c_str() + at + 1, nullptr, 0));
}

}  // namespace

std::uint32_t UserTime(XWindow window)
{
    // A window may keep its user time on a separate window and name that one here. With no such
    // property the number is 0 and the window itself is asked.
    if (const XWindow own = PropertyNumber(window, "_NET_WM_USER_TIME_WINDOW"))
        window = own;
    return PropertyNumber(window, "_NET_WM_USER_TIME");
}

bool WaitUntilActive(XWindow window, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (ActiveWindow() == window)
            return true;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}  // namespace e2e
