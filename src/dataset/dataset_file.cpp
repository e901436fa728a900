#include "dataset/dataset_file.h"

#include "codepage/cp932.h"
#include "dataset/line_layouts.h"

#include <algorithm>
#include <cstddef>

namespace dataset {
namespace {

void AppendFirst(std::vector<std::string>& lines, const std::vector<std::string>& list, std::size_t count)
{
    const auto end = list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size()));
    lines.insert(lines.end(), list.begin(), end);
}

}  // namespace

std::vector<std::string> DatasetFileLines(const DatasetContent& content)
{
    std::vector<std::string> lines{
        std::string(section::kComment),
        "",
        std::string(section::kFormatName),
        std::string(section::kFormat),
        std::string(section::kCoordinateSystem),
        content.coordinateSystem,
        std::string(section::kMapNumber),
        CountText(content.areaColumn) + CountText(content.areaRow),
        std::string(section::kReference),
        std::string(section::kReferenceValue),
        std::string(section::kCorners),
    };
    AppendFirst(lines, content.corners, kCornerCount);
    lines.insert(lines.end(), {std::string(section::kEndPointCount), CountText(content.endPointCount),
                               std::string(section::kEndPoints)});
    AppendFirst(lines, content.endPoints, static_cast<std::size_t>(std::max(content.endPointCount, 0)));
    lines.insert(lines.end(), {std::string(section::kSegmentCount), CountText(content.segmentCount),
                               std::string(section::kData)});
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
