#pragma once
// Runs the GIS with its map window: the engine, served over the window-messaging layer on the
// Qt event loop, shown and fed by the map window.

#include "sis/app/options.h"

namespace sis {

// Returns the process's exit status.
int RunMapWindow(const Options& options, int& argc, char** argv);

}  // namespace sis
