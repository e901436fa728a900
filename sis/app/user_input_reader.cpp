/*
 * Turns bytes from the descriptor into queued actions and hands them to the engine. Read only
 * fills the queue; Feed empties it as far as the engine's waiting picks allow, so it has to be
 * called after new input and again when a pick begins to wait.
 */
#include "sis/app/user_input_reader.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace sis {

void UserInputReader::Feed()
{
    // Asked anew for each action, since the last one may have ended the pick. A quit needs no
    // pick, but still waits behind the actions queued before it.
    while (!queue_.empty() && (engine_.PickWaiting() || queue_.front().kind == UserAction::Kind::Quit)) {
        const UserAction action = queue_.front();
        queue_.pop_front();
        Apply(action);
    }
}

void UserInputReader::Read()
{
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    // Zero is the end of the input; an interrupted read leaves it open for another try.
    if (n <= 0) {
        if (n == 0 || errno != EINTR)
            open_ = false;
        return;
    }
    pending_.append(buffer, static_cast<size_t>(n));
    // A read may end inside a line: "esc\nent" queues one action and keeps "ent" for the next
    // read.
    for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        std::string error;
        if (const std::optional<UserAction> action = ParseUserAction(pending_.substr(0, end), error))
            queue_.push_back(*action);
        else if (!error.empty())
            std::cerr << "sis: " << error << '\n';
        pending_.erase(0, end + 1);
    }
}

void UserInputReader::Apply(const UserAction& action)
{
    switch (action.kind) {
    case UserAction::Kind::Click: engine_.Click(action.x, action.y); break;
    case UserAction::Kind::Trace:
        if (const TraceOutcome outcome = engine_.TraceClick(action.x, action.y); !outcome.refusal.empty())
            std::cerr << "sis: trace " << action.x << ' ' << action.y << " not traced: " << outcome.refusal << '\n';
        break;
    case UserAction::Kind::Key: engine_.Key(action.key); break;
    case UserAction::Kind::Quit: quit_ = true; break;
    }
}

}  // namespace sis
