#pragma once
// The world file of a scanned sheet: six numbers, one a line, that place the image in map
// coordinates. In the usual order: A (x per column), D (y per column), B (x per row),
// E (y per row, negative for a north-up scan), C and F (x and y of the centre of the
// upper-left pixel).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sis {

struct WorldFile {
    double a = 1, d = 0, b = 0, e = -1, c = 0, f = 0;
};

// nullopt, with the reason in error, unless the text holds exactly six numbers (blank lines
// and surrounding blanks aside) and the pixel axes span an area.
std::optional<WorldFile> ParseWorldFile(std::string_view text, std::string& error);

// The extensions a world file of this image may have, in the order they are looked for: the
// image's extension with its middle letters dropped and "w" added (".png" -> ".pgw",
// ".tiff" -> ".tfw"), the extension with "w" appended (".pngw"), ".wld". Lower case.
std::vector<std::string> WorldFileExtensions(const std::filesystem::path& image);

// The world file beside an image, its extension in either letter case; nullopt when there is none.
std::optional<std::filesystem::path> FindWorldFile(const std::filesystem::path& image);

std::optional<WorldFile> ReadWorldFile(const std::filesystem::path& file, std::string& error);

// The six lines, each number the shortest plain decimal that reads back as exactly it.
std::string WorldFileText(const WorldFile& world);

// Where a new world file of this image goes: over the one beside it, which would otherwise
// still be the one read, or else under the first of the conventional names.
std::filesystem::path WorldFileTarget(const std::filesystem::path& image);

}  // namespace sis
