#pragma once
// A part of a program kept in a module of its own, so that the libraries it stands on are loaded
// when it is first used rather than at the program's start. Looked for beside the program first
// (a build or an installation keeps them together), then where the build put it (tests' programs
// live elsewhere in the build).

#include <string>

namespace modules {

// The module's handle, or nullptr with why not in `error`.
void* LoadModule(const std::string& fileName, const std::string& builtPath, std::string& error);

// The module's symbol of that name, or nullptr with why not in `error`.
void* ModuleSymbol(void* module, const char* name, std::string& error);

}  // namespace modules
