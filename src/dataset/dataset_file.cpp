#include "dataset/dataset_file.h"

#include "codepage/cp932.h"

#include <algorithm>
#include <cstddef>

namespace dataset {
namespace {

constexpr std::size_t kCornerCount = 4;

// A number as the file writes it: the sign position (a space, or '-'), the digits, a space.
std::string NumberText(int value)
{
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

void AppendFirst(std::vector<std::string>& lines, const std::vector<std::string>& list, std::size_t count)
{
    const auto end = list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size()));
    lines.insert(lines.end(), list.begin(), end);
}

}  // namespace

std::vector<std::string> DatasetFileLines(const DatasetContent& content)
{
    std::vector<std::string> lines{
        "[Comment]",
        "",
        "[Data Format Name]",
        "plain format V.2",
        "[Coordinate System]",
        content.coordinateSystem,
        "[Map Number]",
        NumberText(content.areaColumn) + NumberText(content.areaRow),
        "[Reference Coordinates]",
        "0.0 0.0",
        "[Vertices of the Map]",
    };
    AppendFirst(lines, content.corners, kCornerCount);
    lines.insert(lines.end(),
                 {"[Number of End Points]", NumberText(content.endPointCount), "[Data of End Points]"});
    AppendFirst(lines, content.endPoints, static_cast<std::size_t>(std::max(content.endPointCount, 0)));
    lines.insert(lines.end(), {"[Number of River Segments]", NumberText(content.segmentCount), "[Data]"});
    AppendFirst(lines, content.data, content.data.size());
    return lines;
}

std::string DatasetFileBytes(const DatasetContent& content)
{
    const std::vector<std::string> lines = DatasetFileLines(content);
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);  // CP932 takes no more bytes than UTF-8 for any character
    for (const std::string& line : lines) {
        codepage::AppendCp932(bytes, line);
        bytes.append("\r\n");
    }
    return bytes;
}

}  // namespace dataset
