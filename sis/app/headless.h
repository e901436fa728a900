#pragma once
// Runs the GIS without a map window: the link window is served and user input is read from a
// file descriptor, one action a line.

#include "sis/app/options.h"

#include <functional>

namespace sis {

// Returns the process's exit status. `prepare` is given the engine before the link is served
// (the scan's course finder and frame, when a scan was given).
int RunHeadless(const Options& options, int userInputFd, const std::function<void(Engine&)>& prepare = {});

}  // namespace sis
