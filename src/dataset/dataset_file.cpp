/*
 * Writes the dataset file from its content through a single walk over the lines, which both the
 * line list and the byte form use, so the two cannot differ in order or number of lines. The byte
 * form walks twice, first to size the buffer and then to fill it. A separate check compares the
 * stated counts with the lists, and only the consistent variant applies it before writing.
 */
#include "dataset/dataset_file.h"

#include "codepage/cp932.h"
#include "dataset/line_layouts.h"

#include <algorithm>
#include <cstddef>

namespace dataset {
namespace {

// Every line of the file in order, handed to `line` as it stands in the content: the bytes are
// made without copying the lines first.
template <class Line>
void ForEachLine(const DatasetContent& content, Line&& line)
{
    // Hands over at most count lines, fewer when the list is shorter. The views point into the
    // content, so a callback that keeps a line must copy it.
    const auto first = [&line](const std::vector<std::string>& list, std::size_t count) {
        const std::size_t n = std::min(count, list.size());
        for (std::size_t k = 0; k < n; ++k)
            line(std::string_view(list[k]));
    };
    // The empty view makes the second line of the file blank; it still gets its line end.
    for (const std::string_view text : {section::kComment, std::string_view(), section::kFormatName, section::kFormat,
                                        section::kCoordinateSystem})
        line(text);
    line(std::string_view(content.coordinateSystem));
    line(section::kMapNumber);
    line(std::string_view(CountText(content.areaColumn) + CountText(content.areaRow)));
    for (const std::string_view text : {section::kReference, section::kReferenceValue, section::kCorners})
        line(text);
    first(content.corners, kCornerCount);
    line(section::kEndPointCount);
    line(std::string_view(CountText(content.endPointCount)));
    line(section::kEndPoints);
    // A negative count becomes 0 before the cast; as a size_t it would turn huge and let the whole
    // list through.
    first(content.endPoints, static_cast<std::size_t>(std::max(content.endPointCount, 0)));
    line(section::kSegmentCount);
    line(std::string_view(CountText(content.segmentCount)));
    line(section::kData);
    first(content.data, content.data.size());
}

}  // namespace

std::vector<std::string> DatasetFileLines(const DatasetContent& content)
{
    std::vector<std::string> lines;
    ForEachLine(content, [&lines](std::string_view text) { lines.emplace_back(text); });
    return lines;
}

std::string DatasetFileBytes(const DatasetContent& content)
{
    std::size_t size = 0;
    // The 2 is for CR LF, so a 32-character ASCII corner line adds 34 bytes. For other text the
    // sum is an upper bound: a half-width katakana counts three here and takes one.
    ForEachLine(content, [&size](std::string_view text) { size += text.size() + 2; });
    std::string bytes;
    bytes.reserve(size);  // CP932 takes no more bytes than UTF-8 for any character
    ForEachLine(content, [&bytes](std::string_view text) {
        codepage::AppendCp932(bytes, text);
        bytes.append("\r\n");
    });
    return bytes;
}

bool CountsMatchLines(const DatasetContent& content)
{
    constexpr std::size_t kLeastPointsPerSegment = 2;
    const auto segments = static_cast<std::size_t>(std::max(content.segmentCount, 0));
    // With 3 segments at least 6 data lines are needed; with 0 the data must be empty. The sign of
    // the end point count is tested before its cast, so a negative count fails instead of
    // wrapping.
    return content.corners.size() == kCornerCount && content.endPointCount >= 0 &&
           content.endPoints.size() == static_cast<std::size_t>(content.endPointCount) &&
           content.data.empty() == (segments == 0) && content.data.size() >= kLeastPointsPerSegment * segments;
}

std::optional<std::string> ConsistentDatasetFileBytes(const DatasetContent& content)
{
    // Checked before any bytes are made, so a caller gets either a whole file or nothing.
    if (!CountsMatchLines(content))
        return std::nullopt;
    return DatasetFileBytes(content);
}

}  // namespace dataset
