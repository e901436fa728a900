#pragma once
// Where the engine's command log goes: standard error, or a file named on the command line.

#include "sis/engine/engine.h"

#include <fstream>
#include <memory>
#include <string>

namespace sis {

// With an empty name the log goes to standard error, a line to a write, and a null stream comes
// back; otherwise the file, appended to, which must outlive the engine's logging. Throws
// std::runtime_error when it cannot be written.
std::unique_ptr<std::ofstream> UseLogFile(Engine& engine, const std::string& file);

// The line a script waits for before it links to the GIS.
void LogServing(Engine& engine);

}  // namespace sis
