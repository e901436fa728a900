#pragma once
// One capture pass as data: the work state and what the pass has made for its file, in the
// dataset reader's own types (sheet.h): the four corners, the end points and the kept segments
// with their points. Lines are composed from these parts only for the main window's lists and
// for the file, by the one layout table, so the file's counts are its parts' own and a file read
// back gives the same parts.

#include "dataset/dataset_file.h"
#include "dataset/sheet.h"
#include "dataset/work_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dataset {

enum class LineList { Corners, EndPoints, Data };

// Lines from `from` on are new: a view keeps its first `from` lines and shows the rest.
struct LinesChanged {
    LineList list;
    std::size_t from;
};

// Lower-left, lower-right, upper-right, upper-left, as the reader gives them.
using Corners = decltype(Sheet::corners);

// What a pass has made for its file. The parts keep no file line numbers (they are 0).
struct PassParts {
    std::optional<Corners> corners;  // none until a corner capture was converted
    std::vector<EndPoint> endPoints;  // in number order
    std::vector<Segment> segments;    // in the order kept

    bool operator==(const PassParts&) const = default;
};

// The parts of a sheet read from a file, its file line numbers dropped.
PassParts PartsOf(const Sheet& sheet);

class PassModel {
public:
    explicit PassModel(WorkState& state) : state_(state) {}
    PassModel(const PassModel&) = delete;
    PassModel& operator=(const PassModel&) = delete;

    WorkState& State() { return state_; }
    const WorkState& State() const { return state_; }
    const PassParts& Parts() const { return parts_; }

    // The list's lines from `from` on, composed from the parts.
    std::vector<std::string> Lines(LineList list, std::size_t from = 0) const;
    std::size_t LineCount(LineList list) const;
    // Whether any list holds a line.
    bool HasLines() const;

    // Hears every change of a list, once it is made.
    void SetListener(std::function<void(const LinesChanged&)> listener) { listener_ = std::move(listener); }

    // The sheet number confirmed: stored, and the segments emptied together with the counts
    // that went with them (the end points stay in the point table).
    void SetSheet(std::int16_t column, std::int16_t row);
    // A corner capture's corners replace those of before.
    void ReplaceCorners(const Corners& corners);
    // The start of an end point capture: the point table afresh, no end points converted.
    void StartEndPoints();
    // The run's end points, in number order: they become the point table's dataset part.
    void SetEndPoints(std::vector<EndPoint> endPoints);
    // Whether the end points stand: two or more, every one counted converted.
    bool EndPointLinesStand() const;
    // The segment being traced (number gSegmentCount + 1) is kept: appended, its points and
    // itself counted. Its ends take the positions of the end points they are, as read or
    // converted: a fresh pass converts the same map positions for both, and a sheet opened again
    // must not have its end points converted back and forth.
    void KeepSegment(Segment segment);
    // The next segment kept takes the place and number of segment `number` instead (a segment
    // traced again, ReplaceSegment); none: kept segments follow the last again.
    void RetraceOnKeep(std::optional<int> number);
    std::optional<int> Retracing() const { return retrace_; }
    // Clear data: every part goes; the work state stays.
    void ClearLines();
    // The parts put in place whole, as a pass read back or a test's start would have them.
    void SetParts(PassParts parts);

    // What the file holds: its counts are the parts'.
    DatasetContent Content() const;
    // Whether the work state counts what the parts hold: every end point clicked converted and
    // every segment counted kept.
    bool CountsAgree() const;
    // The bytes of the file; none for a pass that is not whole (no corners, a segment of fewer
    // than two points, counts the parts do not bear out), which is refused like a failed write.
    std::optional<std::string> FileBytes() const;

private:
    void Changed(LineList list, std::size_t from);

    WorkState& state_;
    PassParts parts_;
    std::optional<int> retrace_;
    std::function<void(const LinesChanged&)> listener_;
};

// A segment runs between two end points: fewer build no end point lines.
inline constexpr int kMinEndPointsForLines = 2;

}  // namespace dataset
