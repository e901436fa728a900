#pragma once
// The map window's settings file before QSettings reads it. QSettings would wait for ever on a
// FIFO in its place, read a device without end, or take in a file of any size, all before the
// link is up. So only a regular file of at most kMaxSettingsBytes is read; anything else is set
// aside (renamed beside it) with a warning, and the defaults are used.

#include <cstddef>
#include <filesystem>
#include <string>

namespace sis {

// A handful of entries: a settings file larger than this was not written by sis.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

struct SettingsFileCheck {
    // The settings may be read from and written to the file: it is fit, or there is none.
    bool usable = true;
    // What was wrong with it and where it went; empty when nothing was wrong.
    std::string warning;
};

// Looks at the file without blocking and sets it aside when it is unfit; usable is false only
// when an unfit file could not be moved out of the way.
SettingsFileCheck SetAsideUnfitSettings(const std::filesystem::path& file);

}  // namespace sis
