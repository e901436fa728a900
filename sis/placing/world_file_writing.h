#pragma once
// A placed scan's world file written beside it, whole or not at all, as the dataset file is.

#include "sis/app/world_file.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sis::placing {

// The file written (see WorldFileTarget); nullopt, with the reason in error, when it could not
// be, and whatever world file was there is then as it was.
std::optional<std::filesystem::path> WriteWorldFile(const std::filesystem::path& scan, const WorldFile& world,
                                                    std::string& error);

}  // namespace sis::placing
