#pragma once
// Runs the GIS without a map window: the link window is served and user input is read from a
// file descriptor, one action a line.

#include "sis/app/options.h"

namespace sis {

// Returns the process's exit status.
int RunHeadless(const Options& options, int userInputFd);

}  // namespace sis
