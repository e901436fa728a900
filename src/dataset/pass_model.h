#pragma once
// One capture pass as data: the work state and the dataset's three line lists, with the
// operations the pages perform on them. The main window's lists only show these lines; the save
// page writes them. The rule that the file's counts must match its lines lives here.

#include "dataset/dataset_file.h"
#include "dataset/work_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dataset {

enum class LineList { Corners, EndPoints, Data };

// Lines from `from` on are new: a view keeps its first `from` lines and shows the rest.
struct LinesChanged {
    LineList list;
    std::size_t from;
};

class PassModel {
public:
    explicit PassModel(WorkState& state) : state_(state) {}
    PassModel(const PassModel&) = delete;
    PassModel& operator=(const PassModel&) = delete;

    WorkState& State() { return state_; }
    const WorkState& State() const { return state_; }

    const std::vector<std::string>& Lines(LineList list) const { return lines_[Index(list)]; }
    // Whether any list holds a line.
    bool HasLines() const;

    // Hears every change of a list, once it is made.
    void SetListener(std::function<void(const LinesChanged&)> listener) { listener_ = std::move(listener); }

    // The sheet number confirmed: stored, and the segment lines emptied together with the counts
    // that went with them (the end points stay in the point table).
    void SetSheet(std::int16_t column, std::int16_t row);
    // A corner capture's lines replace those of before.
    void ReplaceCorners(std::vector<std::string> lines);
    // The start of an end point capture: the point table afresh, no end point lines.
    void StartEndPoints();
    // One line per end point, in number order: the end points become the point table's dataset part.
    void SetEndPointLines(std::vector<std::string> lines);
    // Whether the end point lines stand: two or more end points, one line each.
    bool EndPointLinesStand() const;
    // The segment being traced (number gSegmentCount + 1) is kept: its lines appended, its points
    // and itself counted.
    void KeepSegment(std::vector<std::string> lines);
    // Clear data: every line goes; the work state stays.
    void ClearLines();
    // A list put in place whole, as a pass read back or a test's start would have it.
    void SetLines(LineList list, std::vector<std::string> lines);

    // What the file holds.
    DatasetContent Content() const;

private:
    static std::size_t Index(LineList list) { return static_cast<std::size_t>(list); }
    void Changed(LineList list, std::size_t from);

    WorkState& state_;
    std::array<std::vector<std::string>, 3> lines_;
    std::function<void(const LinesChanged&)> listener_;
};

// A segment runs between two end points: fewer build no end point lines.
inline constexpr int kMinEndPointsForLines = 2;

}  // namespace dataset
