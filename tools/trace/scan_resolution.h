#pragma once
// A scan's resolution tag, read from the file's header alone: a PNG's pHYs chunk in pixels a
// metre. Other formats, or a PNG without the chunk or with an aspect-only one, tell none.

#include <filesystem>
#include <optional>

namespace trace_tool {

// Dots per inch along the rows; nullopt when the file tells none.
std::optional<double> ScanDotsPerInch(const std::filesystem::path& scan);

}  // namespace trace_tool
