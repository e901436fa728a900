#pragma once
// Runs the GIS with its map window: the engine, served over the window-messaging layer on the
// Qt event loop, shown and fed by the map window.

#include "sis/app/map_window.h"
#include "sis/app/options.h"

namespace winmsg {
class Endpoint;
}

namespace sis {

// A program's window by its title, as the window directory records it; nullopt once its
// program has ended.
MapWindow::WindowNamer NamerFor(const winmsg::Endpoint& endpoint);

// Returns the process's exit status.
int RunMapWindow(const Options& options, int& argc, char** argv);

}  // namespace sis
