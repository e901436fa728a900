// The GIS of the Wine tests: a window titled "GIS Link" (of the link's second class unless the
// script names another) that answers the six link messages from a script and records each one as
// it arrives. For a whole pass it also answers the map user's picks from the script's clicks and
// keys, and the conversion requests from a table made beforehand (conversion_table.h).
//   test_gis SCRIPT RECORD

#include "conversion_table.h"
#include "gis_script.h"
#include "gislink/link.h"
#include "test_atom_library.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// One pick of the map user: a key, or a click at a position given as the "_ArgPos$" text.
struct Pick {
    std::int32_t type = 0;
    std::string position;
};

struct Script {
    std::string windowClass = wine_test::kGisWindowClass;
    std::deque<std::string> replies;
    std::deque<std::int32_t> pollAnswers;
    std::int32_t takeOverAnswer = 0;
    wine_test::AdvertiseClick clickOnAdvertise = wine_test::AdvertiseClick::None;
    // A pass: the program's picks are answered from `picks` (then [Esc]).
    bool answersPicks = false;
    std::deque<Pick> picks;
    wine_test::ConversionTable conversions;
    // A user who thinks this long before each pick (0: one poll's moment). The polls meanwhile
    // are counted, not recorded one by one: a benchmark's thousands would swamp the record.
    std::int64_t thinkMilliseconds = 0;
    // The thinking user's hand, as input the system sees: none, or a touch when the pick starts,
    // the mouse moving for this long before the click, and the click.
    std::optional<std::int64_t> movingMilliseconds;
};

Script gScript;
std::array<UINT, 6> gMessages{};
std::FILE* gRecord = nullptr;
// The pick under way, and the polls it still answers as waiting: the user takes a moment.
Pick gPick;
int gPollsBeforePick = 0;
// A thinking user's pick: when it is due (with a hand: when the hand clicked), and the polls it
// answered "not yet".
std::atomic<std::int64_t> gPickDue{0};
long gThoughtPolls = 0;

std::int64_t Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return counter.QuadPart * 1'000'000 / frequency.QuadPart;
}

// The hand of a user who thinks: set going at each pick's start, its click due with the pick's,
// on the GIS's window (shown for that user).
HANDLE gPickStarted = nullptr;
HWND gWindow = nullptr;
std::atomic<std::int64_t> gHandDue{0};

void SendMouse(DWORD flags, LONG dx)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void SleepUntil(std::int64_t due)
{
    const std::int64_t left = due - Now();
    if (left > 0)
        Sleep(static_cast<DWORD>((left + 999) / 1000));
}

DWORD WINAPI Hand(void*)
{
    while (WaitForSingleObject(gPickStarted, INFINITE) == WAIT_OBJECT_0) {
        const std::int64_t due = gHandDue.load();
        RECT area{};
        GetWindowRect(gWindow, &area);
        SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        // The hand leaves the last click; later it moves as a mouse reports, 125 times a second,
        // to and fro so that the pointer stays where it is.
        SendMouse(MOUSEEVENTF_MOVE, 1);
        SleepUntil(due - *gScript.movingMilliseconds * 1000);
        for (LONG step = -1; Now() < due; step = -step) {
            SendMouse(MOUSEEVENTF_MOVE, step);
            Sleep(8);
        }
        // The pick is there from the moment the click is, not before.
        gPickDue = Now();
        SendMouse(MOUSEEVENTF_LEFTDOWN, 0);
        SendMouse(MOUSEEVENTF_LEFTUP, 0);
    }
    return 0;
}

void Record(const char* message, std::uint32_t wParam, std::int32_t lParam, const std::string& text)
{
    std::fprintf(gRecord, "%s %lu %ld %s\n", message, static_cast<unsigned long>(wParam), static_cast<long>(lParam),
                 wine_test::ToHex(text).c_str());
    std::fflush(gRecord);
}

Pick ReadPick(std::istringstream& words)
{
    std::string what;
    words >> what;
    if (what == "click") {
        std::string x, y, z;
        words >> x >> y >> z;
        return {wine_test::kPickClick, x + "," + y + "," + z};
    }
    if (what == "enter")
        return {wine_test::kPickEnter, {}};
    if (what == "back")
        return {wine_test::kPickBack, {}};
    return {wine_test::kPickEsc, {}};
}

Script ReadScript(const char* path)
{
    Script script;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive == "reply") {
            std::string hex;
            words >> hex;
            script.replies.push_back(wine_test::FromHex(hex));
        } else if (directive == "poll") {
            std::int32_t answer = 0;
            words >> answer;
            script.pollAnswers.push_back(answer);
        } else if (directive == "takeover") {
            words >> script.takeOverAnswer;
        } else if (directive == "click-on-advertise") {
            std::string where;
            words >> where;
            script.clickOnAdvertise =
                where == "button" ? wine_test::AdvertiseClick::Button : wine_test::AdvertiseClick::Window;
        } else if (directive == "class") {
            words >> script.windowClass;
        } else if (directive == "pick") {
            script.answersPicks = true;
            script.picks.push_back(ReadPick(words));
        } else if (directive == "think") {
            words >> script.thinkMilliseconds;
        } else if (directive == "moves") {
            std::int64_t milliseconds = 0;
            words >> milliseconds;
            script.movingMilliseconds = milliseconds;
        } else if (directive == "conversions") {
            std::string hexPath;
            words >> hexPath;
            script.conversions = wine_test::ReadConversionTable(wine_test::FromHex(hexPath));
        }
    }
    return script;
}

std::string CommandText(WPARAM atom)
{
    std::array<char, 16384> buffer{};
    const SHORT length = TextFromAtom(static_cast<WORD>(atom), buffer.data(), static_cast<SHORT>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(std::max<SHORT>(length, 0)));
}

// A command text's name and its arguments (separated by 0x17).
struct Command {
    std::string name;
    std::vector<std::string> arguments;
};

Command ReadCommand(const std::string& text)
{
    Command command;
    const std::size_t blank = text.find(' ');
    command.name = text.substr(0, blank);
    if (blank == std::string::npos)
        return command;
    std::istringstream rest(text.substr(blank + 1));
    std::string argument;
    while (std::getline(rest, argument, '\x17'))
        command.arguments.push_back(argument);
    return command;
}

// The reply to a request of the pass: a pick's property or a conversion (either way, when the
// script names a table). Nothing when the script does not answer it (then the scripted replies do).
std::optional<std::string> PassReply(const std::string& text, LPARAM lParam)
{
    const Command command = ReadCommand(text);
    const auto& a = command.arguments;
    if (gScript.answersPicks) {
        if (command.name == "GISGETINT&" && a.size() == 3) {
            if (a[2] == "_NumArg&")
                return "1";
            if (a[2] == "_TypeArg&")
                return std::to_string(gPick.type);
        }
        if (command.name == "GISGETSTR$" && a.size() == 3 && a[2] == "_ArgPos$")
            return gPick.position;
    }
    if (gScript.conversions.points.empty())
        return std::nullopt;
    if (command.name == "GISGETLATLONHGTFROMAXES$" && a.size() == 4) {
        std::optional<std::string> converted = gScript.conversions.Find(a[3], a[0], a[1], a[2]);
        if (!converted)
            Record("NO_CONVERSION", 0, static_cast<std::int32_t>(lParam), text);
        return converted.value_or("");
    }
    if (command.name == "GISGETAXESFROMLATLONHGT$" && a.size() == 4) {
        std::optional<std::string> axes = gScript.conversions.FindAxes(a[3], a[0], a[1], a[2]);
        if (!axes)
            Record("NO_CONVERSION", 0, static_cast<std::int32_t>(lParam), text);
        return axes.value_or("");
    }
    return std::nullopt;
}

void StartPick(LPARAM lParam)
{
    if (gScript.picks.empty()) {
        // Nothing left to answer with: [Esc], which ends any capture, and a mark in the record.
        Record("NO_PICK_LEFT", 0, static_cast<std::int32_t>(lParam), "");
        gPick = {wine_test::kPickEsc, {}};
    } else {
        gPick = gScript.picks.front();
        gScript.picks.pop_front();
    }
    gPollsBeforePick = 1;
    gPickDue = Now() + gScript.thinkMilliseconds * 1000;
    gThoughtPolls = 0;
    if (gPickStarted != nullptr) {
        gHandDue = gPickDue.load();
        gPickDue = INT64_MAX;
        SetEvent(gPickStarted);
    }
}

// A poll while the thinking user has not clicked yet: answered "not yet" without a record line.
// The first poll after the click has it (the user's moment is over): it records how many polls
// the wait cost and how late it saw the click (microseconds), which is what the user feels.
bool AnsweredWhileThinking()
{
    if (gScript.thinkMilliseconds <= 0 || !gScript.answersPicks)
        return false;
    const std::int64_t now = Now();
    if (now < gPickDue) {
        ++gThoughtPolls;
        return true;
    }
    if (gThoughtPolls >= 0) {
        Record("THOUGHT", static_cast<std::uint32_t>(gThoughtPolls), static_cast<std::int32_t>(now - gPickDue), "");
        gThoughtPolls = -1;
        gPollsBeforePick = 0;
    }
    return false;
}

LRESULT Answer(gislink::LinkMessage kind, WPARAM wParam, LPARAM lParam)
{
    using gislink::LinkMessage;
    switch (kind) {
    case LinkMessage::Advertise:
        if (gScript.clickOnAdvertise == wine_test::AdvertiseClick::Window) {
            PostMessageA(reinterpret_cast<HWND>(lParam), BM_CLICK, 0, 0);
        } else if (gScript.clickOnAdvertise == wine_test::AdvertiseClick::Button) {
            // As the GIS does: the advertised window's button, found among its children.
            const HWND button = FindWindowExA(reinterpret_cast<HWND>(lParam), nullptr, "Button", nullptr);
            if (button == nullptr)
                Record("NO_BUTTON", 0, static_cast<std::int32_t>(lParam), "");
            else
                PostMessageA(button, BM_CLICK, 0, 0);
        }
        return 0;
    case LinkMessage::Request: {
        const std::string text = CommandText(wParam);
        std::optional<std::string> reply = PassReply(text, lParam);
        if (!reply && !gScript.replies.empty()) {
            reply = gScript.replies.front();
            gScript.replies.pop_front();
        }
        return AtomFromText(reply.value_or("").c_str());
    }
    case LinkMessage::TakeOver:
        return gScript.takeOverAnswer;
    case LinkMessage::GetArg: {
        if (gPollsBeforePick > 0) {
            --gPollsBeforePick;
            return 1;
        }
        if (gScript.pollAnswers.empty())
            return 0;
        const std::int32_t answer = gScript.pollAnswers.front();
        gScript.pollAnswers.pop_front();
        return answer;
    }
    case LinkMessage::Execute:
        if (gScript.answersPicks) {
            const Command command = ReadCommand(CommandText(wParam));
            if (command.name == "GISSWITCHCOMMAND" && command.arguments == std::vector<std::string>{"AComGetArg"})
                StartPick(lParam);
        }
        return 0;
    case LinkMessage::Release:
        return 0;
    }
    return 0;
}

LRESULT CALLBACK GisWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (std::size_t i = 0; i < gMessages.size(); ++i) {
        if (message != gMessages[i])
            continue;
        const auto kind = static_cast<gislink::LinkMessage>(i);
        if (kind == gislink::LinkMessage::GetArg && AnsweredWhileThinking())
            return 1;
        const bool carriesText = kind == gislink::LinkMessage::Execute || kind == gislink::LinkMessage::Request;
        Record(std::string(gislink::kLinkMessageNames[i]).c_str(), static_cast<std::uint32_t>(wParam),
               static_cast<std::int32_t>(lParam), carriesText ? CommandText(wParam) : "");
        return Answer(kind, wParam, lParam);
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: test_gis SCRIPT RECORD\n");
        return 2;
    }
    gScript = ReadScript(argv[1]);
    gRecord = std::fopen(argv[2], "wb");
    if (gRecord == nullptr)
        return 1;
    for (std::size_t i = 0; i < gMessages.size(); ++i)
        gMessages[i] = RegisterWindowMessageA(std::string(gislink::kLinkMessageNames[i]).c_str());
    if (gScript.movingMilliseconds) {
        gPickStarted = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        CloseHandle(CreateThread(nullptr, 0, Hand, nullptr, 0, nullptr));
    }

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = GisWindow;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = gScript.windowClass.c_str();
    RegisterClassA(&windowClass);
    gWindow = CreateWindowExA(0, gScript.windowClass.c_str(), std::string(gislink::kLinkWindowTitle).c_str(),
                              WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr, instance, nullptr);
    if (gWindow == nullptr)
        return 1;
    if (gPickStarted != nullptr)
        ShowWindow(gWindow, SW_SHOW);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    std::fclose(gRecord);
    return 0;
}
