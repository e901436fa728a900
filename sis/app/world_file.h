#pragma once
// The world file of a scanned sheet: six numbers, one a line, that place the image in map
// coordinates. In the usual order: A (x per column), D (y per column), B (x per row),
// E (y per row, negative for a north-up scan), C and F (x and y of the centre of the
// upper-left pixel).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sis {

// A world file is six short lines: more than this is no world file, and is not read.
inline constexpr std::size_t kMaxWorldFileBytes = 4096;
// How much of a line a message quotes.
inline constexpr std::size_t kMaxQuotedBytes = 32;
// The widest span of any place on Earth in map coordinates, metres or degrees: a little over
// the equator's length. No origin, pixel or corner of a sheet lies beyond it.
inline constexpr double kEarthSpan = 40'100'000;
// No scan resolves less than this, in any map unit.
inline constexpr double kSmallestPixel = 1e-9;

struct WorldFile {
    double a = 1, d = 0, b = 0, e = -1, c = 0, f = 0;
};

// nullopt, with the reason in error, unless the text holds exactly six numbers (blank lines
// and surrounding blanks aside), the pixel axes span an area, and the pixel size and origin
// could place a sheet on Earth. The reason quotes at most kMaxQuotedBytes of a line.
std::optional<WorldFile> ParseWorldFile(std::string_view text, std::string& error);
// Why six numbers cannot place a scan (no area, a pixel or an origin beyond the Earth), from a
// world file or a scan's own georeference alike; nullopt when they can.
std::optional<std::string> WorldFileValueError(const WorldFile& world);

// Why a scan of this many pixels cannot lie where the world file places it (a corner beyond
// any place on Earth); nullopt when it can.
std::optional<std::string> PlacementError(const WorldFile& world, int width, int height);

// The extensions a world file of this image may have, in the order they are looked for: the
// image's extension with its middle letters dropped and "w" added (".png" -> ".pgw",
// ".tiff" -> ".tfw"), the extension with "w" appended (".pngw"), ".wld". Lower case.
std::vector<std::string> WorldFileExtensions(const std::filesystem::path& image);

// The world file beside an image, its extension in either letter case; nullopt when there is none.
std::optional<std::filesystem::path> FindWorldFile(const std::filesystem::path& image);

// Reads at most kMaxWorldFileBytes, from a regular file only, without blocking.
std::optional<WorldFile> ReadWorldFile(const std::filesystem::path& file, std::string& error);

// The six lines, each number the shortest plain decimal that reads back as exactly it.
std::string WorldFileText(const WorldFile& world);

// Where a new world file of this image goes: over the one beside it, which would otherwise
// still be the one read, or else under the first of the conventional names.
std::filesystem::path WorldFileTarget(const std::filesystem::path& image);

}  // namespace sis
