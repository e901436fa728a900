/*
 * Turns the parts of a sheet into the lines of its dataset file, and reads a segment's direction
 * from the signs at its ends. The line functions only pick out fields; the layout itself is left
 * to the composers they call. Whole content is built through these same functions, part by part in
 * stored order, with its counts taken from the vectors.
 */
#include "dataset/sheet.h"

#include "dataset/data_lines.h"

namespace dataset {

SegmentEnds EndsOf(const Segment& segment)
{
    if (segment.points.empty())
        return {};
    const int first = segment.points.front().endPointNumber, last = segment.points.back().endPointNumber;
    // The positive end is upstream, whichever was traced first: points running from 4 to -7 and
    // from -7 to 4 both give upstream 4, downstream 7.
    return first > 0 ? SegmentEnds{first, -last} : SegmentEnds{last, -first};
}

std::string LineOf(const Position& corner)
{
    return ComposeCornerLine(corner.latitude, corner.longitude, corner.height);
}

std::string LineOf(const EndPoint& endPoint)
{
    return ComposeEndPointLine(endPoint.number, endPoint.position.latitude, endPoint.position.longitude,
                               endPoint.position.height, endPoint.locationCode);
}

std::string LineOf(const Segment& segment, const SegmentPoint& point)
{
    return ComposeSegmentLine(point.sheetColumn, point.sheetRow, point.endPointNumber, segment.number,
                              point.locationCode, point.position.latitude, point.position.longitude,
                              point.position.height);
}

DatasetContent ContentOf(const Sheet& sheet)
{
    DatasetContent content{sheet.coordinateSystem, sheet.column, sheet.row,
                           static_cast<int>(sheet.endPoints.size()), static_cast<int>(sheet.segments.size()),
                           {}, {}, {}};
    for (const Position& corner : sheet.corners)
        content.corners.push_back(LineOf(corner));
    for (const EndPoint& point : sheet.endPoints)
        content.endPoints.push_back(LineOf(point));
    for (const Segment& segment : sheet.segments)
        for (const SegmentPoint& point : segment.points)
            content.data.push_back(LineOf(segment, point));
    return content;
}

}  // namespace dataset
