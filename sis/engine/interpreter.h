#pragma once
// The command interpreter: one command text, already decoded to UTF-8, carried out on the
// engine. A text that is malformed or names no command of the library is logged and changes
// nothing; so is a command of the library the engine does not carry out.

#include <string>
#include <string_view>

namespace sis {

class Engine;

struct CommandOutcome {
    // The text was a well-formed command of the library.
    bool accepted = false;
    // The reply of a request; "" for a command without one.
    std::string reply;
};

CommandOutcome RunCommand(Engine& engine, std::string_view text);

}  // namespace sis
