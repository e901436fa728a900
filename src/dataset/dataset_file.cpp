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
    std::string bytes;
    for (const std::string& line : DatasetFileLines(content))
        bytes += codepage::Utf8ToCp932(line) + "\r\n";
    return bytes;
}

bool CountsMatchLines(const DatasetContent& content)
{
    constexpr std::size_t kLeastPointsPerSegment = 2;
    const auto segments = static_cast<std::size_t>(std::max(content.segmentCount, 0));
    return content.corners.size() == kCornerCount && content.endPointCount >= 0 &&
           content.endPoints.size() == static_cast<std::size_t>(content.endPointCount) &&
           content.data.empty() == (segments == 0) && content.data.size() >= kLeastPointsPerSegment * segments;
}

std::optional<std::string> ConsistentDatasetFileBytes(const DatasetContent& content)
{
    if (!CountsMatchLines(content))
        return std::nullopt;
    return DatasetFileBytes(content);
}

}  // namespace dataset
