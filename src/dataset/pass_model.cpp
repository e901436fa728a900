/*
 * Changes the three line lists together with the counts in the shared work state, and calls the
 * listener after each list change. Whole replacements go through SetLines and report from 0;
 * KeepSegment appends and reports the old size, so a view can keep its earlier rows. Content
 * gathers both halves for the writer.
 */
#include "dataset/pass_model.h"

#include <algorithm>

namespace dataset {

bool PassModel::HasLines() const
{
    return std::any_of(lines_.begin(), lines_.end(), [](const auto& lines) { return !lines.empty(); });
}

void PassModel::SetSheet(std::int16_t column, std::int16_t row)
{
    SetLines(LineList::Data, {});
    // The segments went with their lines; the file's counts must match the lines it holds.
    state_.gSegmentCount = 0;
    // Drops the segments' points: 12 counted points with 5 end points become 5. The minimum leaves
    // a count that is already lower as it is.
    state_.gPointCount = std::min<std::int16_t>(state_.gPointCount, state_.gEndPointCount);
    state_.gAreaColumn = column;
    state_.gAreaRow = row;
}

void PassModel::ReplaceCorners(std::vector<std::string> lines) { SetLines(LineList::Corners, std::move(lines)); }

void PassModel::StartEndPoints()
{
    state_.StartEndPointCapture();
    SetLines(LineList::EndPoints, {});
}

void PassModel::SetEndPointLines(std::vector<std::string> lines)
{
    SetLines(LineList::EndPoints, std::move(lines));
    // Relies on gEndPointCount being final; it is read here, not derived from the lines.
    state_.gPointCount = state_.gEndPointCount;
}

bool PassModel::EndPointLinesStand() const
{
    return state_.gEndPointCount >= kMinEndPointsForLines &&
           Lines(LineList::EndPoints).size() == state_.gEndPointCount;
}

void PassModel::KeepSegment(std::vector<std::string> lines)
{
    std::vector<std::string>& data = lines_[Index(LineList::Data)];
    const std::size_t from = data.size();
    data.insert(data.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    // Tables count from 1: with two segments kept, s is 3 and entry 3 must already hold its point
    // count, or the lookup throws.
    const auto s = static_cast<std::size_t>(state_.gSegmentCount + 1);
    state_.gPointCount = static_cast<std::int16_t>(state_.gPointCount + state_.gSegmentPointCount[s]);
    state_.gSegmentCount = static_cast<std::uint8_t>(s);
    // Told last, so the listener sees counts that include the new segment.
    Changed(LineList::Data, from);
}

void PassModel::ClearLines()
{
    for (const LineList list : {LineList::Corners, LineList::EndPoints, LineList::Data})
        SetLines(list, {});
}

void PassModel::SetLines(LineList list, std::vector<std::string> lines)
{
    lines_[Index(list)] = std::move(lines);
    Changed(list, 0);
}

DatasetContent PassModel::Content() const
{
    return {state_.gCoordinateSystem,   state_.gAreaColumn,      state_.gAreaRow,
            state_.gEndPointCount,      state_.gSegmentCount,    Lines(LineList::Corners),
            Lines(LineList::EndPoints), Lines(LineList::Data)};
}

void PassModel::Changed(LineList list, std::size_t from)
{
    if (listener_)
        listener_({list, from});
}

}  // namespace dataset
