#pragma once
// A user who follows a script: clicks at map coordinates and key presses, given one per pick.
// When a pick waits and the script is used up, the test has asked for more than it scripted:
// it fails at once instead of spinning in the client's poll.

#include "sis/engine/engine.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <variant>

namespace sis {

class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("a pick waits but the scripted user has no input left") {}
};

class ScriptedUser {
public:
    struct Click {
        double x = 0;
        double y = 0;
    };
    // A click in tracing mode (see Engine::TraceClick).
    struct Trace {
        double x = 0;
        double y = 0;
    };
    using Input = std::variant<Click, UserKey, Trace>;

    ScriptedUser& ClickAt(double x, double y);
    ScriptedUser& TraceTo(double x, double y);
    ScriptedUser& Press(UserKey key);

    bool HasInput() const { return !script_.empty(); }
    std::size_t Remaining() const { return script_.size(); }

    // With a failure callback, an exhausted script calls it and then answers the pick with Esc,
    // so that the waiting client unwinds (for callers that cannot let an exception pass, such as
    // Qt event handlers). Without one, it throws ScriptExhausted.
    void OnExhausted(std::function<void()> failure) { failure_ = std::move(failure); }

    // Answers the engine's waiting pick with the next input; nothing when no pick waits.
    void AnswerPick(Engine& engine);

private:
    std::deque<Input> script_;
    std::function<void()> failure_;
};

}  // namespace sis
