/*
 * Starts a program with its three standard streams on pipes and gathers what it prints while the
 * test goes on. A collecting thread appends both output pipes to strings under a mutex and signals
 * each gain, which the text waits and the readers build on. The process itself is watched from the
 * test's thread by polling waitpid, and done_ records that it has been reaped, after which its pid
 * is not used again. Shutting down goes in a fixed order: end the process, stop the thread, close
 * the descriptors.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testing_support {
namespace {

// Close-on-exec keeps the test's own pipe ends out of the child. If the child inherited the write
// end of its own input, it would not see the end of that input when the test closes it. The copies
// made by dup2 onto 0, 1 and 2 lack the flag and so survive the exec.
void Pipe(int fds[2])
{
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
}

}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
{
    int in[2], out[2], err[2];
    Pipe(in);
    Pipe(out);
    Pipe(err);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    // The strings are all in place before pointers into them are taken, since a growing vector
    // would move them. The program's path goes first, as argv[0], and a null pointer ends the
    // list.
    std::vector<std::string> argvStrings{path};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e)
        envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    // posix_spawn returns the error number instead of setting errno, hence strerror(rc) below.
    const int rc = ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The child holds its own copies of its pipe ends. Ours have to be closed, or the output pipes
    // would not come to their end when the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    input_ = in[1];
    output_ = out[0];
    errors_ = err[0];
    if (rc != 0)
        throw std::runtime_error("cannot start " + path + ": " + std::strerror(rc));
    Pipe(wake_);
    // Started last, because the thread reads the output descriptors and the wake pipe at once.
    collector_ = std::thread([this] { Collect(); });
}

// The thread is joined before the descriptors are closed, so it does not poll closed or reused
// numbers. Killing the child alone may not end it, as a grandchild can keep the pipes open.
ChildProcess::~ChildProcess()
{
    Kill();
    StopCollecting();
    for (int fd : {input_, output_, errors_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

// Does nothing once the input is closed; a partial write counts as a failure.
void ChildProcess::Write(const std::string& text)
{
    if (input_ >= 0 && ::write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the child process");
}

void ChildProcess::CloseInput()
{
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
}

void ChildProcess::Collect()
{
    // poll skips entries with a negative descriptor, so setting fd to -1 retires a pipe while the
    // other is still read.
    pollfd fds[3] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    char buffer[4096];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // A wake-up leaves at once, without marking the output as collected.
        if (fds[2].revents != 0)
            return;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0)
                continue;
            // The read is done outside the lock, so the test can look at the output meanwhile. A
            // hang-up also sets revents, and read then returns 0 for the end.
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            std::lock_guard lock(mutex_);
            if (n > 0)
                (i == 0 ? out_ : err_).append(buffer, static_cast<size_t>(n));
            else
                fds[i].fd = -1;  // its end, or a pipe that cannot be read
        }
        grown_.notify_all();
    }
    std::lock_guard lock(mutex_);
    collected_ = true;
    grown_.notify_all();
}

void ChildProcess::StopCollecting()
{
    if (!collector_.joinable())
        return;
    // The byte makes wake_[0] readable, which brings the thread out of a poll that has no time
    // limit.
    const char stop = 0;
    (void)!::write(wake_[1], &stop, 1);
    collector_.join();
}

void ChildProcess::CollectTheRest()
{
    // A child of its own may hold the pipes open after it ended: then what came so far is all.
    std::unique_lock lock(mutex_);
    grown_.wait_for(lock, std::chrono::milliseconds(200), [this] { return collected_; });
}

int ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (!done_) {
        // WNOHANG returns at once while the child runs, which lets this loop keep its own deadline
        // in steps of 5 ms.
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            done_ = true;
            CollectTheRest();
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return -1;
        }
    }
    // The status is handed out once: a call after the child was reaped or killed gets -1.
    return -1;
}

void ChildProcess::Signal(int number)
{
    // After reaping, the system may give the pid to another process, so done_ guards against
    // signalling a stranger.
    if (!done_ && pid_ > 0)
        ::kill(pid_, number);
}

// SIGKILL cannot be caught or ignored, so the waitpid without a time limit can follow it; it also
// reaps the child.
void ChildProcess::Kill()
{
    if (done_ || pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    done_ = true;
}

int ChildProcess::Terminate(std::chrono::milliseconds timeout)
{
    if (done_ || pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    done_ = true;
    CollectTheRest();
    // A child without a handler gives SIGTERM's own number; one that catches it and exits gives 0,
    // whatever its exit status.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

std::string ChildProcess::Output()
{
    std::lock_guard lock(mutex_);
    return out_;
}

std::string ChildProcess::Errors()
{
    std::lock_guard lock(mutex_);
    return err_;
}

// `in` refers to out_ or err_ itself, not a copy, so each check sees the newest text under the
// lock. The whole text is searched each time, which finds words that came before the call or were
// split over two reads.
bool ChildProcess::WaitFor(const std::string& text, const std::string& in, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return grown_.wait_for(lock, timeout, [&] { return in.find(text) != std::string::npos; });
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout)
{
    return WaitFor(text, out_, timeout);
}

bool ChildProcess::WaitForErrors(const std::string& text, std::chrono::milliseconds timeout)
{
    return WaitFor(text, err_, timeout);
}

RunResult RunToEnd(const std::string& path, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment)
{
    ChildProcess child(path, arguments, environment);
    // Closed before waiting, so a program that reads its input to the end can finish.
    child.CloseInput();
    const int status = child.Wait();
    return {status, child.Output(), child.Errors()};
}

}  // namespace testing_support
