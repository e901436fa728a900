// Processor time while a pick waits for the user on Windows: the link client over the Win32
// platform with the event turns of a Qt program with a window shown (as sorvanta.exe), the test
// GIS in its own process answering each poll at once (as a GIS on Windows does), and under Wine
// the wine server that carries every message. The GIS's user thinks, then clicks; that user's
// hand is real input the system sees (SendInput): hands off until the click, the mouse moving for
// a moment before it, or moving all the while. The GIS notes how late the client saw the click.
// Beside each, the same user with no pick waiting (what Wine and the mouse cost by themselves),
// and for the user who keeps their hands off, the client as it was: resting 8 ms after every
// "not yet" whatever the user does, and before that not resting at all.
// Goal: under 2 % of one core for the three together, the click seen within 10 ms.
// Run it as scripts/wine-run build/mingw/tests/wine/win32_pick_wait.exe [SECONDS].

#include "proc_stat.h"
#include "test_gis_process.h"

#include "gislink/argument_pick.h"
#include "gislink/commands.h"
#include "gislink/link.h"
#include "gislink/poll_pace.h"
#include "gislink/taken_over.h"
#include "winmsg/win32_link_platform.h"
#include "winmsg/win32_link_window.h"

#include <QApplication>
#include <QWidget>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Under Wine the host's /proc is on drive Z:; the wine server is a host process.
std::string ReadHostFile(const std::string& path)
{
    std::ifstream file("Z:" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The host process of this Wine session (its WINEPREFIX) whose name (the kernel's, at most 15
// characters) begins with `name`: the wine server, this program, the GIS. Other Wine sessions
// may run beside it.
std::optional<std::string> HostStat(const std::string& name)
{
    char prefix[MAX_PATH] = {};
    if (GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH) == 0)
        return std::nullopt;
    const std::string ours = std::string("WINEPREFIX=") + prefix + '\0';
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA("Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::string> found;
    do {
        const std::string pid = entry.cFileName;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string folder = "/proc/" + pid + "/";
        if (ReadHostFile(folder + "comm").rfind(name, 0) == 0 &&
            ReadHostFile(folder + "environ").find(ours) != std::string::npos) {
            found = folder + "stat";
            break;
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

// User and system time from fields 14 and 15 of a host /proc/PID/stat, in clock ticks of 100 Hz
// (the kernel's USER_HZ on x86_64).
double HostProcessSeconds(const std::optional<std::string>& statPath)
{
    if (!statPath)
        return 0;
    return static_cast<double>(bench::StatTicks(ReadHostFile(*statPath))) / 100.0;
}

// The client as it was: the same platform with another rest between two polls.
class RestPlatform final : public gislink::LinkPlatform {
public:
    RestPlatform(gislink::LinkPlatform& inner, std::function<void()> rest) : inner_(inner), rest_(std::move(rest)) {}
    gislink::WindowHandle FindWindowByClass(std::string_view c, std::string_view t) override
    {
        return inner_.FindWindowByClass(c, t);
    }
    bool WindowExists(gislink::WindowHandle w) override { return inner_.WindowExists(w); }
    std::uint32_t RegisterMessage(std::string_view name) override { return inner_.RegisterMessage(name); }
    std::int32_t SendMessageTo(gislink::WindowHandle w, std::uint32_t m, std::uint32_t wp, std::int32_t lp) override
    {
        return inner_.SendMessageTo(w, m, wp, lp);
    }
    gislink::Atom AtomFromText(std::string_view text) override { return inner_.AtomFromText(text); }
    std::int16_t TextFromAtom(gislink::Atom a, char* b, std::int16_t s) override { return inner_.TextFromAtom(a, b, s); }
    void ProcessPendingEvents() override { inner_.ProcessPendingEvents(); }
    void WaitBeforeNextPoll() override { rest_(); }
    void ShowNotLinkedBox() override { inner_.ShowNotLinkedBox(); }
    void SetForegroundWindow(gislink::WindowHandle w) override { inner_.SetForegroundWindow(w); }
    std::string Utf8ToAnsi(std::string_view t) override { return inner_.Utf8ToAnsi(t); }
    std::string AnsiToUtf8(std::string_view t) override { return inner_.AnsiToUtf8(t); }

private:
    gislink::LinkPlatform& inner_;
    std::function<void()> rest_;
};

// What the GIS's user does while the pick waits: how long the mouse moves before the click.
struct User {
    const char* name;
    std::int64_t movingMilliseconds;
};

struct Figures {
    double clientShare = 0, gisShare = 0, serverShare = 0;
    long polls = 0;
    double lateMilliseconds = -1;
    bool clicked = false;

    double Together() const { return 100 * (clientShare + gisShare + serverShare); }
};

// With `waiting` false, no pick is polled: the GIS's user does the same beside the processes,
// which is what Wine and that user's input cost by themselves.
Figures WaitOnePick(gislink::LinkPlatform& platform, const winmsg::Win32LinkWindow& ownWindow, int seconds,
                    const User& user, bool waiting = true)
{
    Figures figures;
    wine_test::TestGisProcess gis(
        {.picks = {"click 10 20 0"}, .thinkMilliseconds = seconds * 1000LL, .movingMilliseconds = user.movingMilliseconds});
    gislink::Link link(platform);
    if (gislink::GisLinkConnect(link, ownWindow.Window()) == 0)
        return figures;
    // Processor time as the host counts it: Wine gives no other process's times.
    const std::optional<std::string> client = HostStat("win32_pick_wait");
    const std::optional<std::string> server = HostStat("wineserver");
    const std::optional<std::string> gisStat = HostStat("test_gis.exe");
    if (!client || !server || !gisStat)
        std::printf("not every process was found in the host's /proc: its share reads 0\n");
    const double client0 = HostProcessSeconds(client);
    const double gis0 = HostProcessSeconds(gisStat);
    const double server0 = HostProcessSeconds(server);
    const auto started = GetTickCount64();
    gislink::Pick pick;
    if (waiting) {
        const gislink::TakenOver held(link);
        pick = gislink::GisGetPosition(link);
    } else {
        // The pick's start sets the GIS's user going; nobody polls.
        gislink::GisSwitchCommand(link, "AComGetArg");
        Sleep(static_cast<DWORD>(seconds) * 1000);
        pick.outcome = gislink::PickOutcome::Click;
    }
    const double wall = static_cast<double>(GetTickCount64() - started) / 1000.0;
    figures.clientShare = (HostProcessSeconds(client) - client0) / wall;
    figures.gisShare = (HostProcessSeconds(gisStat) - gis0) / wall;
    figures.serverShare = (HostProcessSeconds(server) - server0) / wall;
    figures.clicked = pick.outcome == gislink::PickOutcome::Click;
    for (const wine_test::Arrival& arrival : gis.Stop())
        if (arrival.message == "THOUGHT") {
            figures.polls = static_cast<long>(arrival.wParam);
            figures.lateMilliseconds = arrival.lParam / 1000.0;
        }
    return figures;
}

void Print(const char* what, const Figures& f, int seconds)
{
    std::printf("  %-26s client %5.2f %%  GIS %5.2f %%  wine server %5.2f %%  together %6.2f %% of a core "
                "(goal < 2: ratio %.2f)",
                what, 100 * f.clientShare, 100 * f.gisShare, 100 * f.serverShare, f.Together(), f.Together() / 2);
    if (f.polls > 0 || f.lateMilliseconds >= 0)
        std::printf("  %5.0f polls a second  click seen after %.2f ms (goal <= 10)%s",
                    static_cast<double>(f.polls) / seconds, f.lateMilliseconds, f.clicked ? "" : "  NO CLICK");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // The wizard's kind of program: Qt's event turns with a window shown.
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(480, 320, 320, 240);  // beside the GIS's window, not under its user's pointer
    window.show();
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    winmsg::Win32LinkPlatform platform({.processPendingEvents = [] { QCoreApplication::processEvents(); }});
    winmsg::Win32LinkWindow ownWindow("frmListCaps");
    RestPlatform fixedRest(platform, [] { Sleep(8); });
    RestPlatform noRest(platform, [] {});

    using gislink::PollPace;
    std::printf("a pick waiting %d s under Wine: the rest between polls %lld ms while the user's input is less than "
                "%lld ms old, %lld ms after that\n",
                seconds, static_cast<long long>(PollPace::kActiveRest.count()),
                static_cast<long long>(PollPace::kActiveSpan.count()),
                static_cast<long long>(PollPace::kIdleRest.count()));
    bool clicked = true;
    const User users[] = {{"hands off until the click", 0},
                          {"moves the mouse 300 ms, then clicks", 300},
                          {"moves the mouse all the while", seconds * 1000LL}};
    for (const User& user : users) {
        std::printf("the user %s:\n", user.name);
        const Figures now = WaitOnePick(platform, ownWindow, seconds, user);
        Print("pick waiting", now, seconds);
        const Figures alone = WaitOnePick(platform, ownWindow, seconds, user, false);
        Print("no pick (Wine, the user)", alone, seconds);
        std::printf("  the wait's own: %.2f %% of a core over the same user with no pick\n",
                    now.Together() - alone.Together());
        clicked = clicked && now.clicked;
        if (user.movingMilliseconds == 0) {
            const Figures fixed = WaitOnePick(fixedRest, ownWindow, seconds, user);
            Print("8 ms rest (as before)", fixed, seconds);
            const Figures spinning = WaitOnePick(noRest, ownWindow, seconds, user);
            Print("no rest (before that)", spinning, seconds);
            clicked = clicked && fixed.clicked && spinning.clicked;
        }
    }
    return clicked ? 0 : 1;
}
