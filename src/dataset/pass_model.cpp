/*
 * Holds a pass's parts beside its work state and keeps the two in step. A change alters the parts,
 * adjusts the state's counts where they depend on them, sends notes to the journal and tells the
 * listener from which line a list must be shown again. Lines are never stored: the lists and the
 * file content are composed from the parts on request. File bytes are given only when the state's
 * counts match the parts, so a half-converted pass yields none.
 */
#include "dataset/pass_model.h"

#include "dataset/line_layouts.h"
#include "dataset/pass_journal.h"
#include "dataset/pass_corrections.h"

#include <algorithm>
#include <utility>

namespace dataset {

PassParts PartsOf(const Sheet& sheet)
{
    // Equality of parts compares line numbers too, so they are zeroed in the copy; otherwise a
    // sheet read from a file would differ from the same parts made by a pass.
    PassParts parts{sheet.corners, sheet.endPoints, sheet.segments};
    for (EndPoint& endPoint : parts.endPoints)
        endPoint.line = 0;
    for (Segment& segment : parts.segments)
        for (SegmentPoint& point : segment.points)
            point.line = 0;
    return parts;
}

std::vector<std::string> PassModel::Lines(LineList list, std::size_t from) const
{
    std::vector<std::string> lines;
    switch (list) {
    case LineList::Corners:
        if (parts_.corners)
            for (std::size_t n = from; n < kCornerCount; ++n)
                lines.push_back(LineOf((*parts_.corners)[n]));
        break;
    case LineList::EndPoints:
        for (std::size_t n = from; n < parts_.endPoints.size(); ++n)
            lines.push_back(LineOf(parts_.endPoints[n]));
        break;
    case LineList::Data: {
        // The index runs on across segments, since `from` counts lines of the whole list. With
        // segments of 2 and 4 points and `from` 3, the first line given is the second segment's
        // second point.
        std::size_t n = 0;
        for (const Segment& segment : parts_.segments)
            for (const SegmentPoint& point : segment.points)
                if (n++ >= from)
                    lines.push_back(LineOf(segment, point));
        break;
    }
    }
    return lines;
}

std::size_t PassModel::LineCount(LineList list) const
{
    switch (list) {
    case LineList::Corners: return parts_.corners ? kCornerCount : 0;
    case LineList::EndPoints: return parts_.endPoints.size();
    case LineList::Data: break;
    }
    std::size_t count = 0;
    for (const Segment& segment : parts_.segments)
        count += segment.points.size();
    return count;
}

bool PassModel::HasLines() const
{
    return parts_.corners || !parts_.endPoints.empty() || !parts_.segments.empty();
}

void PassModel::SetSheet(std::int16_t column, std::int16_t row)
{
    parts_.segments.clear();
    Changed(LineList::Data, 0);
    // The segments went; the work state counts only what the parts hold.
    state_.gSegmentCount = 0;
    // Cuts the segments' points off the count but never raises it: 40 points with 3 end points
    // become 3, while 0, before the end points are converted, stays 0.
    state_.gPointCount = std::min<std::int16_t>(state_.gPointCount, state_.gEndPointCount);
    state_.gAreaColumn = column;
    state_.gAreaRow = row;
    // The state record goes last because it is the one sent Now, which makes both records durable.
    NoteSegmentsCleared(state_);
    NoteState(state_);
}

void PassModel::ReplaceCorners(const Corners& corners)
{
    parts_.corners = corners;
    NoteCorners(state_, corners);
    Changed(LineList::Corners, 0);
}

void PassModel::StartEndPoints()
{
    state_.StartEndPointCapture();
    parts_.endPoints.clear();
    NoteEndPointsStarted(state_);
    Changed(LineList::EndPoints, 0);
}

void PassModel::SetEndPoints(std::vector<EndPoint> endPoints)
{
    parts_.endPoints = std::move(endPoints);
    Changed(LineList::EndPoints, 0);
    state_.gPointCount = state_.gEndPointCount;
    NoteEndPoints(state_, parts_.endPoints);
    NoteState(state_);
}

bool PassModel::EndPointLinesStand() const
{
    return state_.gEndPointCount >= kMinEndPointsForLines && parts_.endPoints.size() == state_.gEndPointCount;
}

void PassModel::KeepSegment(Segment segment)
{
    // An end point's number is signed by its role, so -3 takes the position of endPoints[2]. Inner
    // points (0) and numbers beyond the converted end points keep their own position.
    for (SegmentPoint& point : segment.points) {
        const auto n = static_cast<std::size_t>(point.endPointNumber < 0 ? -point.endPointNumber : point.endPointNumber);
        if (n >= 1 && n <= parts_.endPoints.size())
            point.position = parts_.endPoints[n - 1].position;
    }
    // Taking the number out also clears it, so a retrace applies to one kept segment only and the
    // next is appended again.
    if (const std::optional<int> place = std::exchange(retrace_, std::nullopt)) {
        ReplaceSegment(*this, *place, std::move(segment));
        return;
    }
    // Counted before the segment is added, so that the listener hears of the new lines alone.
    const std::size_t from = LineCount(LineList::Data);
    parts_.segments.push_back(std::move(segment));
    // The segment's point count must already stand in entry s, or the table throws. With 2
    // segments and 20 points counted, a third of 15 points leaves 3 and 35.
    const auto s = static_cast<std::size_t>(state_.gSegmentCount + 1);
    state_.gPointCount = static_cast<std::int16_t>(state_.gPointCount + state_.gSegmentPointCount[s]);
    state_.gSegmentCount = static_cast<std::uint8_t>(s);
    NoteSegmentKept(state_, parts_.segments.back());
    NoteState(state_);
    Changed(LineList::Data, from);
}

void PassModel::RetraceOnKeep(std::optional<int> number)
{
    retrace_ = number;
    NoteRetrace(state_, number);
}

void PassModel::ClearLines()
{
    NotePartsCleared(state_);
    SetParts({});
}

void PassModel::SetParts(PassParts parts)
{
    // Neither the counts nor the journal are touched here; a caller that needs them changed does
    // so itself, as ClearLines does with its note.
    parts_ = std::move(parts);
    for (const LineList list : {LineList::Corners, LineList::EndPoints, LineList::Data})
        Changed(list, 0);
}

DatasetContent PassModel::Content() const
{
    return {state_.gCoordinateSystem,
            state_.gAreaColumn,
            state_.gAreaRow,
            static_cast<int>(parts_.endPoints.size()),
            static_cast<int>(parts_.segments.size()),
            Lines(LineList::Corners),
            Lines(LineList::EndPoints),
            Lines(LineList::Data)};
}

bool PassModel::CountsAgree() const
{
    return parts_.endPoints.size() == state_.gEndPointCount && parts_.segments.size() == state_.gSegmentCount;
}

std::optional<std::string> PassModel::FileBytes() const
{
    if (!CountsAgree())
        return std::nullopt;
    return ConsistentDatasetFileBytes(Content());
}

void PassModel::Changed(LineList list, std::size_t from)
{
    if (listener_)
        listener_({list, from});
}

}  // namespace dataset
