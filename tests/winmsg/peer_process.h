#pragma once
// Running the test peer as a second process, and the fixture the two-process tests share: a
// fresh private directory per test, this process's endpoint in it, and peers killed at the end.

#include "winmsg/endpoint.h"

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winmsg::test {

using namespace std::chrono_literals;

class PeerProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& args);
    ~PeerProcess();  // kills it if it still runs
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The next line it prints, without the line break; empty after the time-out or at its end.
    std::string ReadLine(std::chrono::milliseconds timeout = 5s);
    pid_t Pid() const { return pid_; }
    void Signal(int signal) const;
    // SIGKILL, then waits for it to be gone.
    void Kill();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};

// A peer serving one atom host window, started and ready.
struct ServingPeer {
    std::unique_ptr<PeerProcess> process;
    Handle window = 0;
    std::string owner;
};

class TwoProcessTest : public ::testing::Test {
protected:
    TwoProcessTest();
    ~TwoProcessTest() override;

    ServingPeer StartPeer(const std::string& className = "AfxFrameOrView40", const std::string& title = "GIS Link");
    // Dispatches until done() holds; false when 5 s pass first.
    bool DispatchUntil(const std::function<bool()>& done);

    std::filesystem::path dir_;
    std::unique_ptr<Endpoint> endpoint_;
};

// Runs call on another thread, and meanwhile (if given) during() on this one. When the call has
// not returned 5 s later the test fails and rescue() runs, which must make it return (e.g. by
// killing the peer it waits on); if even that does not free it, the test process aborts rather
// than hang.
std::int32_t WithinFiveSeconds(const std::function<std::int32_t()>& call, const std::function<void()>& rescue,
                               const std::function<void()>& during = {});

}  // namespace winmsg::test
