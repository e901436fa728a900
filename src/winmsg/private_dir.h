#pragma once
// Every window, socket and registry of the layer lives in one directory that belongs to the
// user alone: it is the fence that keeps other users' processes away from this user's windows.

#include <filesystem>
#include <stdexcept>

namespace winmsg {

// Set it to use another directory (each test takes a fresh one).
inline constexpr const char* kDirectoryVariable = "SORVANTA_WINMSG_DIR";

class DirectoryRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// $SORVANTA_WINMSG_DIR, else $XDG_RUNTIME_DIR/sorvanta-winmsg, else
// <temporary directory>/sorvanta-winmsg-<uid>.
std::filesystem::path DefaultDirectory();

// Creates the directory with mode 0700 when it is missing (its parent must exist). Throws
// DirectoryRefused, saying why, unless it is a directory (not a link) owned by this user that no
// group or other user can enter.
void EnsurePrivateDirectory(const std::filesystem::path& directory);

}  // namespace winmsg
