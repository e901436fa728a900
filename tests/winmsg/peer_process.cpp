/*
 * Starts the peer program with its stdout on a pipe, reads its lines against a deadline, and kills
 * and reaps it at the end. The fixture makes a temporary directory and exports it in the
 * environment before any peer is forked, so that both processes meet in the same place. Waiting is
 * bounded throughout: reading and dispatching give up at a deadline, and a blocking call runs on a
 * second thread with a rescue to free it.
 */
#include "winmsg/peer_process.h"

#include "winmsg/private_dir.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <sstream>

namespace winmsg::test {
namespace {

// Zero or negative once the deadline has passed; callers must test for that, since poll takes a
// negative time-out as waiting for ever.
std::chrono::milliseconds Left(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& args)
{
    int pipeFds[2];
    // Close-on-exec keeps this pipe out of peers started later, whose copy of the write end would
    // hold back end-of-file. The copy dup2 makes on stdout doesn't carry the flag, so it survives
    // execv.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    std::vector<std::string> argvText{WINMSG_PEER_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argvText, which must not change from here until execv.
    for (std::string& arg : argvText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ == 0) {
        // A peer must not outlive a test that crashed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
}

PeerProcess::~PeerProcess()
{
    Kill();
    ::close(output_);
}

std::string PeerProcess::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One read can bring several lines, so the buffer is searched before polling; what follows
        // the line break stays for the next call.
        if (const auto end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        const auto left = Left(deadline);
        pollfd readable{output_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char chunk[4096];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n <= 0)
            return {};
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

void PeerProcess::Signal(int signal) const
{
    if (pid_ > 0)
        ::kill(pid_, signal);
}

void PeerProcess::Kill()
{
    // Besides making a second call harmless, this keeps kill from getting -1, which would signal
    // every process it may reach.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

TwoProcessTest::TwoProcessTest()
{
    char path[] = "/tmp/winmsg-test-XXXXXX";
    dir_ = ::mkdtemp(path);
    ::setenv(kDirectoryVariable, dir_.c_str(), 1);
    endpoint_ = std::make_unique<Endpoint>(dir_);
}

TwoProcessTest::~TwoProcessTest()
{
    // The endpoint goes first, while its directory still exists.
    endpoint_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

ServingPeer TwoProcessTest::StartPeer(const std::string& className, const std::string& title)
{
    ServingPeer peer;
    peer.process = std::make_unique<PeerProcess>(std::vector<std::string>{"serve", className, title});
    // On a time-out the line is empty, so word stays empty and the check below fails.
    std::istringstream ready(peer.process->ReadLine());
    std::string word;
    ready >> word >> peer.window >> peer.owner;
    EXPECT_EQ(word, "ready") << "the peer did not start";
    return peer;
}

bool TwoProcessTest::DispatchUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        const auto left = Left(deadline);
        if (left.count() <= 0)
            return false;
        // In slices, for conditions that no message announces (a child that exits).
        endpoint_->Wait(std::min(left, std::chrono::milliseconds(20)));
    }
    return true;
}

std::int32_t WithinFiveSeconds(const std::function<std::int32_t()>& call, const std::function<void()>& rescue,
                               const std::function<void()>& during)
{
    // The async policy forces a real thread. The future's destructor would wait for that thread,
    // which is why a call that can't be freed ends in abort and not in a return.
    auto result = std::async(std::launch::async, call);
    if (during)
        during();
    if (result.wait_for(5s) != std::future_status::ready) {
        ADD_FAILURE() << "the call did not return within 5 s";
        rescue();
        if (result.wait_for(5s) != std::future_status::ready) {
            std::fputs("the call did not return even after its rescue; giving up\n", stderr);
            std::abort();
        }
    }
    return result.get();
}

}  // namespace winmsg::test
