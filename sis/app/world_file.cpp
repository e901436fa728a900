/*
 * Reads, checks, finds and writes the six numbers that place a scan on the map. Reading ends with
 * a check of the values alone; the check against a scan's size stands apart, since it needs the
 * width and height. Finding a world file and choosing where to write one share a ranked list of
 * extensions, so a placement is written where the search looks. Failures come back as text, and an
 * empty result from either check means that the placement fits.
 */
#include "sis/app/world_file.h"

#include "sis/engine/command_reader.h"
#include "sis/engine/number_text.h"
#include "winmsg/fd_io.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace sis {
namespace {

std::string_view Trimmed(std::string_view line)
{
    // The '\r' is there for files with CRLF line ends, which are split at '\n' only.
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

std::string Lower(std::string text)
{
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // may hold for bytes beyond ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return text;
}

// A line of the file as a message quotes it: its head only, control characters made visible.
std::string Quoted(std::string_view line)
{
    std::string quoted;
    std::size_t used = 0;
    // The limit counts the visible text, not the bytes taken from the line, as one control
    // character may become several characters.
    while (used < line.size() && quoted.size() < kMaxQuotedBytes)
        quoted += VisibleCommandText(line.substr(used++, 1));
    return "\"" + quoted + (used < line.size() ? "\"..." : "\"");
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::optional<WorldFile> ParseWorldFile(std::string_view text, std::string& error)
{
    std::vector<double> numbers;
    size_t lineNumber = 0;
    while (!text.empty()) {
        // Without a final newline find gives npos, which min turns into the rest of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank lines are skipped, so that the number in a message is the one an
        // editor shows.
        ++lineNumber;
        if (line.empty())
            continue;
        double value = 0;
        // from_chars takes no leading '+', which some writers put before positive numbers.
        const std::string_view digits = line.front() == '+' ? line.substr(1) : line;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole line must be one number: "0,5" stops at the comma and is refused. from_chars
        // also accepts "inf" and "nan", hence the last test.
        if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(value)) {
            error = "line " + std::to_string(lineNumber) + " is not a number: " + Quoted(line);
            return std::nullopt;
        }
        numbers.push_back(value);
    }
    if (numbers.size() != 6) {
        error = "a world file holds six numbers, this one " + std::to_string(numbers.size());
        return std::nullopt;
    }
    const WorldFile world{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
    // Error is set only on failure, so a caller goes by the returned optional.
    if (const auto unfit = WorldFileValueError(world)) {
        error = *unfit;
        return std::nullopt;
    }
    return world;
}

std::optional<std::string> WorldFileValueError(const WorldFile& world)
{
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(world.a) || !finite(world.b) || !finite(world.c) || !finite(world.d) || !finite(world.e) || !finite(world.f))
        return "a number of the placement is not finite";
    // A zero determinant means that columns and rows run along one line, even with no number zero:
    // a = 2, b = 4, d = 1, e = 2 gives 2 * 2 - 4 * 1 = 0.
    if (world.a * world.e - world.b * world.d == 0)
        return "the pixel size is zero: the image would cover no area";
    // The lengths of one step along a row and one down a column, so a turned scan is measured
    // rightly: a = 3, d = 4 is a pixel 5 units wide. Written as !(side <= limit) so that a NaN
    // would be refused too.
    for (const double side : {std::hypot(world.a, world.d), std::hypot(world.b, world.e)})
        if (!(side <= kEarthSpan) || side < kSmallestPixel)
            return "a pixel of " + Number(side) + " map units cannot place a sheet on Earth (a pixel spans " +
                   Number(kSmallestPixel) + " to " + Number(kEarthSpan) + ")";
    if (std::abs(world.c) > kEarthSpan || std::abs(world.f) > kEarthSpan)
        return "the upper-left pixel at (" + Number(world.c) + ", " + Number(world.f) +
               ") cannot lie on Earth (no map coordinate reaches beyond " + Number(kEarthSpan) + ")";
    return std::nullopt;
}

std::optional<std::string> PlacementError(const WorldFile& world, int width, int height)
{
    // The placement is linear, so the scan reaches farthest at its corners and no other pixel
    // needs a look. The fourth corner, (0, 0), is (c, f) itself, which WorldFileValueError checks.
    for (const auto& [column, row] : {std::pair{width, 0}, std::pair{0, height}, std::pair{width, height}}) {
        const double x = world.c + world.a * column + world.b * row;
        const double y = world.f + world.d * column + world.e * row;
        if (!(std::abs(x) <= kEarthSpan && std::abs(y) <= kEarthSpan))
            return "the world file places the scan's " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels as far as (" + Number(x) + ", " + Number(y) + "), beyond any place on Earth (" +
                   Number(kEarthSpan) + ")";
    }
    return std::nullopt;
}

std::vector<std::string> WorldFileExtensions(const std::filesystem::path& image)
{
    const std::string extension = image.extension().string();  // ".png"
    std::vector<std::string> extensions;
    // First the short form from the first and last letters: ".png" gives ".pgw" and ".tiff" gives
    // ".tfw".
    if (extension.size() >= 3)
        extensions.push_back(Lower(std::string{'.', extension[1], extension.back(), 'w'}));
    // Then the whole extension with a w, as ".pngw".
    if (extension.size() >= 2)
        extensions.push_back(Lower(extension + "w"));
    // Added for every image, even one without an extension, so the list is never empty;
    // WorldFileTarget relies on that when it takes the front.
    extensions.push_back(".wld");
    return extensions;
}

std::optional<std::filesystem::path> FindWorldFile(const std::filesystem::path& image)
{
    // A folder that cannot be opened lists as empty, and so counts as having no world file.
    std::error_code ec;
    const std::filesystem::path folder = image.has_parent_path() ? image.parent_path() : ".";
    const std::string stem = image.stem().string();
    const std::vector<std::string> wanted = WorldFileExtensions(image);
    // One listing of the folder; the earliest extension in the list wins when several are there.
    std::optional<std::filesystem::path> best;
    // The rank of the best match so far; the list's size stands for none yet.
    std::size_t bestRank = wanted.size();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& path = entry.path();
        // The stem must match in case, while the extension may be in either case.
        if (path.stem().string() != stem)
            continue;
        // Only extensions ahead of the best are searched. With ".wld" found first the rank is 2,
        // and a later ".pgw" still replaces it with rank 0, after which nothing can match.
        const auto found = std::find(wanted.begin(), wanted.begin() + bestRank, Lower(path.extension().string()));
        if (found != wanted.begin() + bestRank && entry.is_regular_file(ec)) {
            bestRank = static_cast<std::size_t>(found - wanted.begin());
            best = path;
        }
    }
    return best;
}

std::optional<WorldFile> ReadWorldFile(const std::filesystem::path& file, std::string& error)
{
    const winmsg::SmallFile read = winmsg::ReadSmallFile(file, kMaxWorldFileBytes);
    if (read.status == winmsg::SmallFile::Status::Read)
        return ParseWorldFile(read.content, error);
    // A missing file is named by its path; other failures carry the reason the reader gave.
    error = read.status == winmsg::SmallFile::Status::Missing ? "cannot read " + file.string() : "the world file " + read.reason;
    return std::nullopt;
}

std::string WorldFileText(const WorldFile& world)
{
    std::string text;
    // World files list the numbers by column of the matrix, x before y: the step along a row, the
    // step down a column, then the upper-left pixel's centre.
    for (const double value : {world.a, world.d, world.b, world.e, world.c, world.f})
        text += ExactText(value) + "\n";
    return text;
}

std::filesystem::path WorldFileTarget(const std::filesystem::path& image)
{
    // An existing world file is written over under its own name; a second one beside it could lose
    // to it in the search.
    if (auto beside = FindWorldFile(image))
        return *beside;
    std::filesystem::path target = image;
    // With none there, the first choice is used: "scan.png" gets "scan.pgw".
    return target.replace_extension(WorldFileExtensions(image).front());
}

}  // namespace sis
