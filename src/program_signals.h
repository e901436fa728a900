#pragma once
// How the program meets the signals a session sends it. SIGTERM and SIGHUP (logout, shutdown,
// a closed terminal) end it cleanly once what the pass's journal holds is on the disk; SIGXFSZ is
// ignored, so a write past the file-size limit fails as any failed write does, and the save says
// so, rather than ending the program.

#include <functional>

namespace program {

// `beforeEnd` runs in the event loop when SIGTERM or SIGHUP came; the program then ends.
void HandleSessionSignals(std::function<void()> beforeEnd);

}  // namespace program
