/*
 * Starts a program with CreateProcessW and watches it from outside, through its process handle and
 * its top-level windows. The constructor leaves started_ false on failure, and the destructor then
 * has nothing to end or close. Both window searches go through ForEachWindowOf, which picks the
 * process's windows out of the whole desktop by process id.
 */
#include "program_process.h"

#include "test_gis_process.h"

#include <QStandardPaths>

#include <chrono>
#include <filesystem>
#include <thread>

namespace wine_test {

using namespace std::chrono_literals;

void ForgetEarlierPasses()
{
    const std::filesystem::path folder =
        (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Sorvanta")).toStdWString();
    std::error_code error;
    // With the error code passed in, a folder that does not exist yet gives an empty range instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().wstring().starts_with(L"pass.journal"))
            std::filesystem::remove(entry.path(), error);
}

ProgramProcess::ProgramProcess(const QString& program, const std::wstring& output, const QString& argument)
{
    // Quoted because, without an application name, CreateProcessW takes the program from the
    // command line, where a blank in the path would split it.
    std::wstring commandLine = L"\"" + QString(program).replace(u'/', u'\\').toStdWString() + L"\"";
    if (!argument.isEmpty())
        commandLine += L" \"" + argument.toStdWString() + L"\"";
    const std::wstring folder = QString::fromStdString(ProgramFolder()).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!output.empty()) {
        // The handle must be inheritable, and CreateProcessW must be told to inherit, or the child
        // could not write to the file.
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        file = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = file;
        startup.hStdError = file;
    }
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, file != INVALID_HANDLE_VALUE, 0, nullptr,
                              folder.c_str(), &startup, &process_) != 0;
    // The child holds its own inherited handle, so closing this one does not cut off its output.
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

ProgramProcess::~ProgramProcess()
{
    if (!started_)
        return;
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0)
        TerminateProcess(process_.hProcess, 9);
    // TerminateProcess returns before the process is gone; this waits up to 10 s for its end.
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool ProgramProcess::Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

namespace {

// Runs visit(window, title) for each top-level window of the process until it returns false.
template <class Visit>
void ForEachWindowOf(DWORD process, Visit visit)
{
    // EnumWindows takes a plain function pointer and one LPARAM, so the id and the visitor travel
    // by address; the call returns only after the last callback.
    struct Search {
        DWORD process;
        Visit& visit;
    } search{process, visit};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s.process)
                return TRUE;
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            return s.visit(window, QString::fromWCharArray(text)) ? TRUE : FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
}

}  // namespace

HWND ProgramProcess::WaitForWindow(const QString& title) const
{
    HWND found = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Gives up early once the process has ended. The title must match exactly, and a window still
    // hidden counts too.
    while (found == nullptr && std::chrono::steady_clock::now() < deadline && Running()) {
        ForEachWindowOf(process_.dwProcessId, [&](HWND window, const QString& text) {
            if (text == title)
                found = window;
            return found == nullptr;
        });
        std::this_thread::sleep_for(50ms);
    }
    return found;
}

QString ProgramProcess::VisibleWindows() const
{
    QString titles;
    ForEachWindowOf(process_.dwProcessId, [&](HWND window, const QString& text) {
        // True here means go on to the next window; false would end the enumeration.
        if (!IsWindowVisible(window))
            return true;
        titles += text;
        // A native box's text and buttons are its children.
        EnumChildWindows(
            window,
            [](HWND child, LPARAM data) -> BOOL {
                wchar_t childText[512] = {};
                if (GetWindowTextW(child, childText, 512) > 0)
                    *reinterpret_cast<QString*>(data) += QStringLiteral(" | ") + QString::fromWCharArray(childText);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&titles));
        titles += u'\n';
        return true;
    });
    return titles;
}

long ProgramProcess::WaitForExit(DWORD milliseconds) const
{
    DWORD code = 0;
    // A wait of 0 only asks. A program that ended with 3 gives 3; a timeout or a failed call gives
    // -1.
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.hProcess, &code))
        return -1;
    return static_cast<long>(code);
}

}  // namespace wine_test
