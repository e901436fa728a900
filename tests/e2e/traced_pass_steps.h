#pragma once
// A user's way through a pass over the sample sheet in the `sorvanta` program's own windows (see
// traced_pass_wizard.h), segments traced in `sis`'s map window with a few traced clicks; and the
// river as the sample's generator draws it, to measure what was traced against.

#include "traced_pass_wizard.h"

#include "sis/trace/tracer.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

using sis::trace::Point;

// The river as the sheet draws it: every vertex of each segment (about every 10 m), written by
// the generator that drew the scan.
struct Truth {
    std::vector<std::vector<Point>> segments;  // by number - 1
    std::vector<Point> endPoints;              // by number - 1
};
Truth DrawnTruth(const std::filesystem::path& folder);

// A segment as the map user traces it, by vertices of its drawn course (about 10 m apart): an
// ordinary click at `firstClick` (past the spot height printed over its upstream end), a traced
// click every 50 vertices (500 m) and one at `lastTraced`.
struct TracedSegment {
    int segment;               // of the sample
    int upstream, downstream;  // end points of the pass (numbered as the pass numbers them)
    int direction;             // 0: from the upstream end
    std::size_t firstClick, lastTraced;
};
// The map user's lines for it (no Esc), and how many clicks they are.
std::string TraceActions(const std::vector<Point>& course, const TracedSegment& traced, int& clicks);
std::string Click(const Point& p);

// Begin, the opening page, sheet 3 17, "19座標系 I", the four corners, end points 3, 5 and 6 of
// the sample (1, 2 and 3 of the pass) with their codes and elevations: the trace page is active.
void UpToTheTracePage(WizardOnScreen& screen, const Truth& truth);
// From the trace page: the segment's two end points picked, the direction, the trace dialog's
// Start and its two boxes; `actions` are the map user's for the trace. `afterAKeptSegment`: Next
// has the focus, so Start is clicked.
void StartTheTrace(WizardOnScreen& screen, const std::vector<Point>& course, const TracedSegment& traced,
                   bool afterAKeptSegment, const std::string& actions);

}  // namespace e2e
