#pragma once
// A Windows program of the build in a process of its own, started in the test's folder, where the
// test atom library is: the program finds GLCORE32.DLL there as it would in SIS's folder.

#include <QString>

#include <windows.h>

#include <string>

namespace wine_test {

// The journals earlier tests' programs left in the user's data folder go, so that the next
// program starts as for a user with no pass under way (an unfinished one would be offered).
void ForgetEarlierPasses();

class ProgramProcess {
public:
    // `output`: a file that takes the program's standard output and error; empty: none.
    // `argument`: the program's one argument (quoted); empty: none.
    explicit ProgramProcess(const QString& program, const std::wstring& output = {}, const QString& argument = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return started_; }
    bool Running() const;
    // A top-level window of this process with that title, once it is up; null after 30 s.
    HWND WaitForWindow(const QString& title) const;
    // The titles of the process's visible top-level windows, one a line: what a user would see.
    QString VisibleWindows() const;
    // The exit code once the process has ended within `milliseconds`; -1 when it runs on.
    long WaitForExit(DWORD milliseconds = 20000) const;

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

}  // namespace wine_test
