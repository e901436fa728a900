#pragma once
// Serves the engine's link window over the window-messaging layer: the six link messages become
// engine calls, command and reply texts pass through the window's atom table, and BM_CLICK goes
// out to the windows that advertise themselves.

#include "sis/engine/engine.h"
#include "winmsg/endpoint.h"
#include "winmsg/log.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace sis {

class LinkServer final : private EngineObserver {
public:
    // How long a poll's answer is held back while the user has not answered the pick, so that
    // neither process spins; the client polls again right after, and serves its own windows in
    // between: a frame of a 60 Hz screen. A click or key answers a held poll at once.
    static constexpr std::chrono::milliseconds kPollHold{16};
    // How long serving a client waits for its next message before the loop gets its turn: a
    // client in a run of commands sends the next within microseconds of reading its reply.
    static constexpr std::chrono::microseconds kNextMessageWait{500};

    LinkServer(winmsg::Endpoint& endpoint, Engine& engine);
    ~LinkServer() override;
    LinkServer(const LinkServer&) = delete;
    LinkServer& operator=(const LinkServer&) = delete;

    winmsg::Handle Window() const { return window_; }
    // Answers a held poll whose time is up; call whenever the loop wakes.
    void Tick();
    // How long the loop may sleep before Tick() is due; nullopt when nothing is held.
    std::optional<std::chrono::milliseconds> TimeToNextTick() const;

private:
    enum class Kind { Advertise, Execute, GetArg, Release, Request, TakeOver };
    std::int32_t Handle(const winmsg::Message& message, winmsg::Delivery& delivery);
    std::optional<Kind> KindOf(std::uint32_t message) const;
    void UserInput() override;
    void AnswerHeldPoll(std::int32_t result);

    struct HeldPoll {
        winmsg::DeferredReply reply;
        std::int16_t argumentNumber = 0;
        std::chrono::steady_clock::time_point due;
    };

    winmsg::Endpoint& endpoint_;
    Engine& engine_;
    std::array<std::uint32_t, 6> messages_{};
    winmsg::Handle window_ = 0;
    std::optional<HeldPoll> held_;
    winmsg::LogSink previousLinkLog_;
};

}  // namespace sis
