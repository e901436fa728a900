#include "sis/app/world_file.h"

#include "sis/engine/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace sis {
namespace {

std::string_view Trimmed(std::string_view line)
{
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return text;
}

}  // namespace

std::optional<WorldFile> ParseWorldFile(std::string_view text, std::string& error)
{
    std::vector<double> numbers;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.empty())
            continue;
        double value = 0;
        // from_chars takes no leading '+', which some writers put before positive numbers.
        const std::string_view digits = line.front() == '+' ? line.substr(1) : line;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(value)) {
            error = "line " + std::to_string(lineNumber) + " is not a number: \"" + std::string(line) + "\"";
            return std::nullopt;
        }
        numbers.push_back(value);
    }
    if (numbers.size() != 6) {
        error = "a world file holds six numbers, this one " + std::to_string(numbers.size());
        return std::nullopt;
    }
    const WorldFile world{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
    if (world.a * world.e - world.b * world.d == 0) {
        error = "the pixel size is zero: the image would cover no area";
        return std::nullopt;
    }
    return world;
}

std::vector<std::string> WorldFileExtensions(const std::filesystem::path& image)
{
    const std::string extension = image.extension().string();  // ".png"
    std::vector<std::string> extensions;
    if (extension.size() >= 3)
        extensions.push_back(Lower(std::string{'.', extension[1], extension.back(), 'w'}));
    if (extension.size() >= 2)
        extensions.push_back(Lower(extension + "w"));
    extensions.push_back(".wld");
    return extensions;
}

std::optional<std::filesystem::path> FindWorldFile(const std::filesystem::path& image)
{
    std::error_code ec;
    const std::filesystem::path folder = image.has_parent_path() ? image.parent_path() : ".";
    const std::string stem = image.stem().string();
    for (const std::string& wanted : WorldFileExtensions(image)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::filesystem::path& path = entry.path();
            if (path.stem().string() == stem && Lower(path.extension().string()) == wanted && entry.is_regular_file(ec))
                return path;
        }
    }
    return std::nullopt;
}

std::optional<WorldFile> ReadWorldFile(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseWorldFile(text.str(), error);
}

std::string WorldFileText(const WorldFile& world)
{
    std::string text;
    for (const double value : {world.a, world.d, world.b, world.e, world.c, world.f})
        text += ExactText(value) + "\n";
    return text;
}

std::filesystem::path WorldFileTarget(const std::filesystem::path& image)
{
    if (auto beside = FindWorldFile(image))
        return *beside;
    std::filesystem::path target = image;
    return target.replace_extension(WorldFileExtensions(image).front());
}

}  // namespace sis
