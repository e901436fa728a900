#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file beside the target, are
// flushed to disk, and only then is it renamed over the target. A failure at any point leaves
// whatever was there before untouched.

#include <QString>

#include <string_view>

namespace desktop {

// False when the file could not be written; nothing at path has changed then. A path that is a
// symbolic link owned by another user is refused, not followed; the user's own link is followed.
// The new file keeps the old one's permission bits.
bool ReplaceFile(const QString& path, std::string_view bytes);

}  // namespace desktop
