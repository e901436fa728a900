#pragma once
// One input of the interpreter fuzzer, shared with its regression test: the bytes are lines
// given to an engine that holds a wizard's work (interpreter_work.h: a working overlay, two end
// points, a traced leg; then a pick waiting for the user), through Execute and Request as the
// link server calls them.
//
// A line is one of
//   a command text (CP932 bytes, 0x17 between arguments): a name ending in a reply sign goes
//     through Request, any other through Execute, as the link client sends them; a leading
//     "?" or "!" sends the rest through Request or Execute whatever its name;
//   the link's other messages: "release N", "poll N", "takeover", "advertise";
//   the user: "click X Y", "esc", "enter", "back".
// After every line the engine's rules are checked (see InterpreterRun::broken).

#include <string>
#include <string_view>

namespace sis_fuzz {

struct InterpreterRun {
    int lines = 0;
    int executed = 0;  // lines given to Execute
    int accepted = 0;  // of those, the ones Execute accepted
    int requested = 0;
    int answered = 0;  // requests with a reply that is not empty
    // The first rule the engine broke, with the line that broke it; "" when none was:
    //   the work the harness starts from is accepted;
    //   a text Execute refuses is logged and changes nothing;
    //   lists, the current item and the selection refer only to items on the map;
    //   every item lies in an overlay that exists and has the vertices its kind needs;
    //   observers are told of an item while the map holds it, of a removal once it is gone.
    std::string broken;
};

InterpreterRun RunInterpreterInput(std::string_view bytes);

}  // namespace sis_fuzz
