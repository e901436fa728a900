/*
 * Keeps a pass's parts and the numbered tables of its work state in step while end points and
 * segments are corrected. A correction takes copies of the parts and, through PositionsOf, of the
 * map positions, has Agree compare them, edits both and lets Settle write them back. In the point
 * table the end points come first, then each segment's run in order, with entries counted from 1.
 * A correction that succeeds also notes itself in the journal, whose reader replays it by calling
 * the same function.
 */
#include "dataset/pass_corrections.h"

#include "dataset/line_layouts.h"
#include "dataset/pass_journal.h"

#include <cstdlib>
#include <numeric>

namespace dataset {
namespace {

// The point table holds exactly these positions, counted.
void SetPositions(WorkState& state, const PassPositions& positions)
{
    const std::size_t endPoints = positions.endPoints.size();
    std::size_t points = endPoints;
    for (const auto& run : positions.segments)
        points += run.size();
    // Entries count from 1: with 2 end points and segments of 3 and 2 points, the end points take
    // entries 1 and 2, the segments 3 to 5 and 6 to 7, and gPointCount becomes 7.
    state.gPoints.Empty();
    state.gPoints.Grow(points);
    std::size_t entry = 0;
    for (const geometry::MapPoint& at : positions.endPoints)
        state.gPoints[++entry] = at;
    state.gSegmentPointCount.Empty();
    state.gSegmentPointCount.Grow(positions.segments.size());
    for (std::size_t k = 0; k < positions.segments.size(); ++k) {
        state.gSegmentPointCount[k + 1] = static_cast<std::int16_t>(positions.segments[k].size());
        for (const geometry::MapPoint& at : positions.segments[k])
            state.gPoints[++entry] = at;
    }
    state.gEndPointCount = static_cast<std::uint8_t>(endPoints);
    // Grown without being emptied, as the positions say nothing of location codes and those
    // already there must last through a correction.
    state.gEndPointLocation.Grow(endPoints);
    state.gSegmentCount = static_cast<std::uint8_t>(positions.segments.size());
    state.gPointCount = static_cast<std::int16_t>(points);
}

// Every kept segment has its run of positions, point for point; a pass read back from a journal
// might not, and is then corrected in nothing.
bool Agree(const PassParts& parts, const PassPositions& positions)
{
    if (parts.segments.size() != positions.segments.size())
        return false;
    for (std::size_t k = 0; k < parts.segments.size(); ++k)
        if (parts.segments[k].points.size() != positions.segments[k].size())
            return false;
    return true;
}

bool IsEnd(const SegmentPoint& point, int endPoint)
{
    // Segment points can carry the number negated, so only its size is compared; 0 is turned away
    // first, or it would match every point numbered 0.
    return endPoint != 0 && std::abs(point.endPointNumber) == endPoint;
}

bool HasEndPoint(const PassModel& pass, int number)
{
    return number >= 1 && static_cast<std::size_t>(number) <= pass.Parts().endPoints.size() &&
           number <= pass.State().gEndPointCount;
}

// The pass as the parts and positions now stand.
void Settle(PassModel& pass, PassParts parts, const PassPositions& positions)
{
    SetPositions(pass.State(), positions);
    pass.SetParts(std::move(parts));
}

// End point `number` and every segment end that is it, changed alike: their position in the
// file, their location code, their map position.
template <class Change>
bool ChangeEndPoint(PassModel& pass, int number, Change change)
{
    if (!HasEndPoint(pass, number))
        return false;
    // The work is done on copies, so a mismatch found by Agree is refused before anything is
    // written back. The end point is found by its place, number - 1, the segment ends by the
    // number they carry.
    PassParts parts = pass.Parts();
    PassPositions positions = PositionsOf(pass.State());
    if (!Agree(parts, positions))
        return false;
    dataset::EndPoint& endPoint = parts.endPoints[static_cast<std::size_t>(number - 1)];
    change(endPoint.position, endPoint.locationCode, positions.endPoints[static_cast<std::size_t>(number - 1)]);
    for (std::size_t k = 0; k < parts.segments.size(); ++k)
        for (std::size_t i = 0; i < parts.segments[k].points.size(); ++i)
            if (SegmentPoint& end = parts.segments[k].points[i]; IsEnd(end, number))
                change(end.position, end.locationCode, positions.segments[k][i]);
    Settle(pass, std::move(parts), positions);
    return true;
}

}  // namespace

PassPositions PositionsOf(const WorkState& state)
{
    // Relies on gEndPointCount, gSegmentCount and the counts per segment, not on gPointCount, and
    // copies the points out, so the tables may be emptied afterwards.
    PassPositions positions;
    const std::size_t endPoints = state.gEndPointCount;
    const auto all = state.gPoints.Run(1, endPoints);
    positions.endPoints.assign(all.begin(), all.end());
    std::size_t entry = endPoints;
    for (std::size_t k = 1; k <= state.gSegmentCount; ++k) {
        const auto count = static_cast<std::size_t>(state.gSegmentPointCount[k]);
        const auto run = state.gPoints.Run(entry + 1, count);
        positions.segments.emplace_back(run.begin(), run.end());
        entry += count;
    }
    return positions;
}

bool TakeSheet(PassModel& pass, const Sheet& sheet, PassPositions positions, int coordinateSystemIndex)
{
    // The segments keep the numbers they were read with: a sheet saved again unchanged is the
    // file read.
    PassParts parts = PartsOf(sheet);
    // Checked before the first write to the state, which is what lets a refusal change nothing.
    if (positions.endPoints.size() != sheet.endPoints.size() || !Agree(parts, positions))
        return false;
    WorkState& state = pass.State();
    state.gAreaColumn = static_cast<std::int16_t>(sheet.column);
    state.gAreaRow = static_cast<std::int16_t>(sheet.row);
    state.gCoordinateSystem = sheet.coordinateSystem;
    state.gCoordinateSystemIndex = static_cast<std::int16_t>(coordinateSystemIndex);
    state.gCornersDone = true;
    state.gUpstreamEndPoint = state.gDownstreamEndPoint = 0;
    state.gTraceFromEndPoint = state.gTraceToEndPoint = 0;
    SetPositions(state, positions);
    for (std::size_t n = 1; n <= sheet.endPoints.size(); ++n)
        state.gEndPointLocation[n] = static_cast<std::uint8_t>(sheet.endPoints[n - 1].locationCode);
    pass.SetParts(std::move(parts));
    return true;
}

bool DeleteSegment(PassModel& pass, int number)
{
    PassParts parts = pass.Parts();
    if (number < 1 || static_cast<std::size_t>(number) > parts.segments.size() || number > pass.State().gSegmentCount)
        return false;
    PassPositions positions = PositionsOf(pass.State());
    if (!Agree(parts, positions))
        return false;
    // Parts and positions lose the same place, or the two would no longer agree. With segment 2 of
    // 4 gone, the old 3 and 4 become 2 and 3.
    parts.segments.erase(parts.segments.begin() + (number - 1));
    positions.segments.erase(positions.segments.begin() + (number - 1));
    // Numbered as a pass numbers the segments it keeps.
    for (std::size_t k = 0; k < parts.segments.size(); ++k)
        parts.segments[k].number = static_cast<int>(k + 1);
    Settle(pass, std::move(parts), positions);
    NoteSegmentDeleted(pass.State(), number);
    return true;
}

bool ReplaceSegment(PassModel& pass, int number, Segment traced)
{
    PassParts parts = pass.Parts();
    const WorkState& state = pass.State();
    if (number < 1 || static_cast<std::size_t>(number) > parts.segments.size() || number > state.gSegmentCount)
        return false;
    PassPositions positions = PositionsOf(state);
    if (!Agree(parts, positions))
        return false;
    // The new trace lies behind the kept points: with gPointCount 40, gSegmentCount 3 and 12
    // points counted at place 4, it is entries 41 to 52. gPointCount must be right by now, and the
    // run is copied out before Settle empties the table.
    const auto count = static_cast<std::size_t>(state.gSegmentPointCount[static_cast<std::size_t>(state.gSegmentCount) + 1]);
    const auto run = state.gPoints.Run(static_cast<std::size_t>(state.gPointCount) + 1, count);
    positions.segments[static_cast<std::size_t>(number - 1)].assign(run.begin(), run.end());
    traced.number = parts.segments[static_cast<std::size_t>(number - 1)].number;
    // Noted before the move below, which may leave `traced` without its points.
    NoteSegmentReplaced(state, number, traced);
    parts.segments[static_cast<std::size_t>(number - 1)] = std::move(traced);
    Settle(pass, std::move(parts), positions);
    return true;
}

bool SetEndPointLocation(PassModel& pass, int number, int locationCode)
{
    if (HasEndPoint(pass, number))
        pass.State().gEndPointLocation[static_cast<std::size_t>(number)] = static_cast<std::uint8_t>(locationCode);
    // The code stands in the work state's table and in the parts; ChangeEndPoint sees to the parts
    // only, as Settle leaves the table's codes alone.
    if (!ChangeEndPoint(pass, number, [&](Position&, int& code, geometry::MapPoint&) { code = locationCode; }))
        return false;
    NoteEndPointLocationSet(pass.State(), number, locationCode);
    return true;
}

bool SetEndPointElevation(PassModel& pass, int number, double elevation)
{
    if (!ChangeEndPoint(pass, number, [&](Position& position, int&, geometry::MapPoint& at) {
            position.height = elevation;
            at.z = elevation;
        }))
        return false;
    NoteEndPointElevationSet(pass.State(), number, elevation);
    return true;
}

bool MoveEndPoint(PassModel& pass, int number, const geometry::MapPoint& at, const Position& converted)
{
    // The whole position is replaced, height included, so an elevation set earlier lasts only if
    // `at` and `converted` carry it.
    if (!ChangeEndPoint(pass, number, [&](Position& position, int&, geometry::MapPoint& map) {
            position = converted;
            map = at;
        }))
        return false;
    NoteEndPointMoved(pass.State(), number, at, converted);
    return true;
}

std::optional<int> SegmentAtDataRow(const PassModel& pass, std::size_t row)
{
    // `row` is counted down by each segment's length: with segments of 5 and 3 points, row 6
    // becomes 1 and falls in segment 2, while row 8 runs past both and gives none.
    for (std::size_t k = 0; k < pass.Parts().segments.size(); ++k) {
        const std::size_t lines = pass.Parts().segments[k].points.size();
        if (row < lines)
            return static_cast<int>(k + 1);
        row -= lines;
    }
    return std::nullopt;
}

void SettlePointTable(PassModel& pass)
{
    // PositionsOf has copied everything out before SetPositions empties the table it read from;
    // points behind the counted segments are not carried over.
    SetPositions(pass.State(), PositionsOf(pass.State()));
    NotePointTableSettled(pass.State());
}

}  // namespace dataset
