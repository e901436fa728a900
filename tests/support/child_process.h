#pragma once
// A program of ours run as a second process in a test: its standard input is a pipe the test
// writes, its output is collected as it comes (by a thread of its own, so a program that writes
// much while the test looks elsewhere never blocks on a full pipe); it is killed when the test is
// done with it.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    // Starts path with the arguments; `environment` entries ("NAME=value") are added to ours.
    ChildProcess(const std::string& path, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Write(const std::string& text);
    void CloseInput();
    // Waits for it to end, at most `timeout`; the exit status, or -1 when it did not end (it is
    // then killed) or was ended by a signal.
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void Kill();
    // Sends the signal and goes on; Wait tells how it ended.
    void Signal(int number);
    // Sends SIGTERM and waits for it to end, at most `timeout`: the signal that ended it, 0 when
    // it exited instead, or -1 when it did not end (it is then killed).
    int Terminate(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Everything it wrote to standard output and standard error so far (after Wait: all of it).
    std::string Output();
    std::string Errors();
    // Reads its output until `text` appears or the time is up.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool WaitForErrors(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void Collect();
    void StopCollecting();
    // Once it has ended: waits a little for what its pipes still hold.
    void CollectTheRest();
    bool WaitFor(const std::string& text, const std::string& in, std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int input_ = -1, output_ = -1, errors_ = -1;
    int wake_[2] = {-1, -1};  // ends the collecting thread
    std::mutex mutex_;
    std::condition_variable grown_;
    std::string out_, err_;  // under mutex_
    bool collected_ = false;  // both pipes at their end; under mutex_
    std::thread collector_;
    bool done_ = false;
};

// Runs a program to its end with no input; its exit status and output.
struct RunResult {
    int status;
    std::string output, errors;
};
RunResult RunToEnd(const std::string& path, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment = {});

}  // namespace testing_support
