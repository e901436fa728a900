#pragma once
// The GIS's user as a script: lines of actions read from a file descriptor ("click X Y",
// "esc", "enter", "back", "quit"), each waiting in order for the pick it answers, so that a
// script can be written ahead of the program it drives.

#include "sis/app/options.h"
#include "sis/engine/engine.h"

#include <deque>
#include <string>

namespace sis {

class UserInputReader {
public:
    UserInputReader(int fd, Engine& engine) : fd_(fd), engine_(engine) {}

    // Reads what has arrived; call when the descriptor is readable.
    void Read();
    // Answers a waiting pick with the next action, if there is one.
    void Feed();

    // -1 once the input has ended: the GIS goes on serving the link.
    int Fd() const { return open_ ? fd_ : -1; }
    bool QuitAsked() const { return quit_; }

private:
    void Apply(const UserAction& action);

    int fd_;
    Engine& engine_;
    bool open_ = true;
    bool quit_ = false;
    std::string pending_;
    std::deque<UserAction> queue_;
};

}  // namespace sis
