/*
 * Turns a sheet's parts back into the line lists and counts the writer takes, and reads a
 * segment's direction from the signs at its ends. The counts come from the vectors' sizes, not
 * from numbers stored in the sheet.
 */
#include "dataset/sheet.h"

#include "dataset/data_lines.h"

namespace dataset {

SegmentEnds EndsOf(const Segment& segment)
{
    if (segment.points.empty())
        return {};
    const int first = segment.points.front().endPointNumber, last = segment.points.back().endPointNumber;
    // The sign of the first point tells the tracing direction: 3 to -5 and -5 to 3 both give
    // upstream 3, downstream 5.
    return first > 0 ? SegmentEnds{first, -last} : SegmentEnds{last, -first};
}

DatasetContent ContentOf(const Sheet& sheet)
{
    DatasetContent content{sheet.coordinateSystem, sheet.column, sheet.row,
                           static_cast<int>(sheet.endPoints.size()), static_cast<int>(sheet.segments.size()),
                           {}, {}, {}};
    for (const Position& corner : sheet.corners)
        content.corners.push_back(ComposeCornerLine(corner.latitude, corner.longitude, corner.height));
    for (const EndPoint& point : sheet.endPoints)
        content.endPoints.push_back(ComposeEndPointLine(point.number, point.position.latitude,
                                                        point.position.longitude, point.position.height,
                                                        point.locationCode));
    // Segments are flattened in order; each line repeats its segment's number, which alone keeps
    // neighbouring segments apart.
    for (const Segment& segment : sheet.segments)
        for (const SegmentPoint& point : segment.points)
            content.data.push_back(ComposeSegmentLine(point.sheetColumn, point.sheetRow, point.endPointNumber,
                                                      segment.number, point.locationCode, point.position.latitude,
                                                      point.position.longitude, point.position.height));
    return content;
}

}  // namespace dataset
