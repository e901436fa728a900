/*
 * Starts a program with an adjusted environment, then watches it from outside through a pipe and
 * the kernel's /proc text. A caller makes a PaintPipe, turns its write end into entries with
 * PaintHookEntries, merges them with Environment and hands the result to Spawn. Started must come
 * between Spawn and WaitFor: while this process still holds a write end, a dead child never shows
 * as end of file. The /proc readers need a process that has not been reaped, so they belong before
 * End.
 */
#include "launch.h"

#include "proc_stat.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<std::string> Environment(const std::vector<std::string>& entries)
{
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Names are compared together with their '=', so an entry for PATH= does not displace
        // PATHEXT=.
        const bool replaced = std::any_of(entries.begin(), entries.end(), [&](const std::string& over) {
            return entry.substr(0, entry.find('=') + 1) == over.substr(0, over.find('=') + 1);
        });
        if (!replaced)
            result.push_back(entry);
    }
    result.insert(result.end(), entries.begin(), entries.end());
    return result;
}

pid_t Spawn(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& environment,
            int output)
{
    std::vector<char*> env;
    // The arrays only point into the caller's strings, which must outlive the spawn call; the cast
    // is there because posix_spawn takes char* without writing to it.
    for (const std::string& entry : environment)
        env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (output >= 0)
        ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t pid = 0;
    // The error is the return value, and pid is unspecified after one, so it is put back to 0.
    if (::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), env.data()) != 0)
        pid = 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void End(pid_t pid)
{
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

std::vector<std::string> PaintHookEntries(int fd, int markerGrey)
{
    std::vector<std::string> entries{"LD_PRELOAD=" PAINT_HOOK_PATH, "SIS_BENCH_PAINT_FD=" + std::to_string(fd)};
    if (markerGrey >= 0)
        entries.push_back("SIS_BENCH_PAINT_GREY=" + std::to_string(markerGrey));
    return entries;
}

PaintPipe::PaintPipe()
{
    int fds[2];
    // Both ends start close-on-exec and only the write end is opened up again, so the read end
    // never reaches the child. On failure both stay -1, which the destructor and Started skip.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    read = fds[0];
    write = fds[1];
    // The child keeps the write end.
    ::fcntl(write, F_SETFD, 0);
}

PaintPipe::~PaintPipe()
{
    for (const int fd : {read, write})
        if (fd >= 0)
            ::close(fd);
}

void PaintPipe::Started()
{
    if (write >= 0)
        ::close(write);
    write = -1;
}

bool PaintPipe::WaitFor(char what, std::chrono::milliseconds timeout, char* got)
{
    // One deadline covers the whole wait, so unwanted bytes that arrive do not extend it.
    const Clock::time_point end = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd fd{read, POLLIN, 0};
        if (left <= 0 || ::poll(&fd, 1, static_cast<int>(left)) <= 0)
            return false;
        char byte = 0;
        // A read of 0 bytes means that every write end is closed, so nothing more can come.
        if (::read(read, &byte, 1) != 1)
            return false;
        if (got)
            *got = byte;
        if (byte == what || what == 0)
            return true;
    }
}

double ProcessSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return static_cast<double>(bench::StatTicks(text)) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double StatusBytes(pid_t pid, const char* field)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    // The file counts in kB: "VmHWM:  2048 kB" gives 2048 * 1024 = 2097152, since stod skips the
    // blanks and stops at the unit.
    for (std::string line; std::getline(file, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) * 1024;
    return 0;
}

bool WaitUntilIdle(pid_t pid, std::chrono::milliseconds timeout, double idle)
{
    const Clock::time_point end = Clock::now() + timeout;
    int quiet = 0;
    double before = ProcessSeconds(pid);
    while (quiet < 3) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const double now = ProcessSeconds(pid);
        // A single busy spell starts the count again, so success takes three quiet spells in a
        // row, 600 ms at least.
        quiet = now - before < idle ? quiet + 1 : 0;
        before = now;
    }
    return true;
}
