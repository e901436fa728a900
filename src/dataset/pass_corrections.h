#pragma once
// A pass held whole — a saved sheet opened again — corrected: each operation changes the parts
// and the work state together, so that the file written afterwards is byte for byte the one a
// fresh pass with the corrected content writes, and the pages can go on from it (a segment
// added is numbered on from the last).

#include "dataset/pass_model.h"
#include "geometry/map_point.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace dataset {

// The map positions of a pass: end point n's at n - 1, then each kept segment's points in order
// (its first and last are copies of its end points').
struct PassPositions {
    std::vector<geometry::MapPoint> endPoints;
    std::vector<std::vector<geometry::MapPoint>> segments;
};

// What the point table holds for the counted end points and segments.
PassPositions PositionsOf(const WorkState& state);

// A sheet read back becomes the pass: its parts, the sheet number and system (at its place in the
// coordinate page's list, -1 when not listed), corners done, every end point and segment
// counted with the positions given, nothing being traced. False, with nothing changed, when the
// positions do not match the sheet's parts one for one.
bool TakeSheet(PassModel& pass, const Sheet& sheet, PassPositions positions, int coordinateSystemIndex);

// Segment `number` goes; those after it are numbered one lower, as a pass would have numbered
// them. False when there is no such segment.
bool DeleteSegment(PassModel& pass, int number);

// The segment just traced (number gSegmentCount + 1, its points behind the kept ones, counted in
// gSegmentPointCount) takes the place and number of segment `number`, whose lines it replaces in
// place; the count of segments stays, so a sheet at the segment limit can be traced again too.
// False when there is no such segment. PassModel::KeepSegment calls it for a segment traced again.
bool ReplaceSegment(PassModel& pass, int number, Segment traced);

// The end point's location code, in its line and at every segment end that is it.
bool SetEndPointLocation(PassModel& pass, int number, int locationCode);

// The end point's elevation: its z on the map, its height in its line and at every segment end
// that is it (the GIS gives a z back as the height).
bool SetEndPointElevation(PassModel& pass, int number, double elevation);

// The end point stands at `at` (its elevation as z), converted to `converted`: so do the segment
// ends that are it.
bool MoveEndPoint(PassModel& pass, int number, const geometry::MapPoint& at, const Position& converted);

// The segment whose line stands at `row` (from 0) of the data list; none past its end.
std::optional<int> SegmentAtDataRow(const PassModel& pass, std::size_t row);

// The point table's counts made good again from the counted end points and segments (the save
// page leaves gPointCount at 0), so that a trace begins behind the kept segments.
void SettlePointTable(PassModel& pass);

}  // namespace dataset
