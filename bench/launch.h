#pragma once
// Starting programs from a benchmark and seeing them from outside: their environment, when a
// window of theirs first reaches the screen (through first_paint_hook, put before Qt), their
// processor time and their peak memory.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d);

// The environment of this process with `entries` put over it.
std::vector<std::string> Environment(const std::vector<std::string>& entries);

// Starts `path` with `args` (after its name) in `environment`; its standard output goes to
// `output` when that is not negative. 0 when it cannot be started.
pid_t Spawn(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& environment,
            int output = -1);
// Ends it with SIGTERM and waits for it.
void End(pid_t pid);

// The environment entries that put the paint hook before Qt and let it write to `fd`; with a
// grey level, it also tells when that grey first shows.
std::vector<std::string> PaintHookEntries(int fd, int markerGrey = -1);

// A pipe the paint hook writes to: the child inherits `write`, the benchmark reads `read`.
struct PaintPipe {
    PaintPipe();
    ~PaintPipe();
    PaintPipe(const PaintPipe&) = delete;
    PaintPipe& operator=(const PaintPipe&) = delete;
    // The write end closed here once the child has it.
    void Started();
    // Waits up to `timeout` for the hook to write `what` (0: anything, put in `got`); false when
    // it did not.
    bool WaitFor(char what, std::chrono::milliseconds timeout, char* got = nullptr);
    int read = -1, write = -1;
};

// User and system time of a process, in seconds (fields 14 and 15 of /proc/PID/stat).
double ProcessSeconds(pid_t pid);
// A field of /proc/PID/status in bytes, such as "VmHWM:" (the peak resident memory).
double StatusBytes(pid_t pid, const char* field);
// Waits until the process has used less than `idle` of processor time over each of three
// spells of 200 ms running (a reading thread done); false after `timeout`.
bool WaitUntilIdle(pid_t pid, std::chrono::milliseconds timeout, double idle = 0.02);
