/*
 * Runs the test GIS as a child process, handing it a script and taking back its record through two
 * temporary files. The constructor writes the script, starts the program with both paths and polls
 * until its window can be found. Stop closes that window, waits for the process to end and only
 * then parses the record. The destructor calls Stop if nobody has, then closes the handles and
 * deletes both files.
 */
#include "test_gis_process.h"

#include "gislink/link.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace wine_test {
namespace {

constexpr DWORD kStopTimeoutMs = 10000;
constexpr auto kStartTimeout = std::chrono::seconds(20);

std::string TemporaryFile(const char* prefix)
{
    char folder[MAX_PATH];
    char path[MAX_PATH];
    // Given 0 as the number, Windows picks an unused name and creates the file empty, so tests
    // running side by side get different paths.
    if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, prefix, 0, path) == 0)
        throw std::runtime_error("no temporary file");
    return path;
}

void WriteScript(const std::string& path, const GisScript& script)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& reply : script.replies)
        out << "reply " << ToHex(reply) << "\n";
    for (const std::int32_t answer : script.pollAnswers)
        out << "poll " << answer << "\n";
    out << "takeover " << script.takeOverAnswer << "\n";
    if (script.clickOnAdvertise == AdvertiseClick::Window)
        out << "click-on-advertise\n";
    if (script.clickOnAdvertise == AdvertiseClick::Button)
        out << "click-on-advertise button\n";
    out << "class " << script.windowClass << "\n";
    for (const std::string& pick : script.picks)
        out << "pick " << pick << "\n";
    if (!script.conversionTable.empty())
        out << "conversions " << ToHex(script.conversionTable) << "\n";
    if (script.thinkMilliseconds > 0)
        out << "think " << script.thinkMilliseconds << "\n";
    // Zero is written too, as "moves 0"; only an unset value leaves the line out.
    if (script.movingMilliseconds)
        out << "moves " << *script.movingMilliseconds << "\n";
}

std::vector<Arrival> ReadRecord(const std::string& path)
{
    std::vector<Arrival> arrivals;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Arrival arrival;
        std::string hex;
        // Extraction stops at the end of the line, so an arrival recorded without text, such as
        // "NAME 0 42", leaves hex empty.
        words >> arrival.message >> arrival.wParam >> arrival.lParam >> hex;
        arrival.text = FromHex(hex);
        arrivals.push_back(arrival);
    }
    return arrivals;
}

}  // namespace

std::string ProgramFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // The + 1 keeps the separator: "C:\t\a.exe" gives "C:\t\".
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

TestGisProcess::TestGisProcess(const GisScript& script)
    : scriptPath_(TemporaryFile("gis")), recordPath_(TemporaryFile("rec")), windowClass_(script.windowClass)
{
    WriteScript(scriptPath_, script);
    // The quotes keep a path with spaces as one argument.
    std::string commandLine = "\"" + ProgramFolder() + "test_gis.exe\" \"" + scriptPath_ + "\" \"" + recordPath_ + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
        throw std::runtime_error("test_gis.exe did not start (error " + std::to_string(GetLastError()) + ")");

    const std::string title(gislink::kLinkWindowTitle);
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while ((window_ = FindWindowA(windowClass_.c_str(), title.c_str())) == nullptr) {
        // A wait of 0 ms only asks whether the process has already ended, so a GIS that dies at
        // startup fails the test at once instead of after 20 seconds.
        if (std::chrono::steady_clock::now() > deadline || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
            throw std::runtime_error("the test GIS's window did not appear");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TestGisProcess::~TestGisProcess()
{
    if (!stopped_) {
        // An exception leaving a destructor would end the whole test program.
        try {
            Stop();
        } catch (...) {
        }
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    DeleteFileA(scriptPath_.c_str());
    DeleteFileA(recordPath_.c_str());
}

std::vector<Arrival> TestGisProcess::Stop()
{
    // Set before anything can throw, so that the destructor does not stop the process a second
    // time after a failure here.
    stopped_ = true;
    PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, kStopTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        throw std::runtime_error("the test GIS did not end");
    }
    return ReadRecord(recordPath_);
}

}  // namespace wine_test
