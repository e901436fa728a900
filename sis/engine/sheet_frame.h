#pragma once
// The sheet's neat line as found on its scan: four corners in map coordinates, in the order the
// wizard asks for them (counter-clockwise from the lower-left), and the four lines between them.
// A click near a corner, or near a line, lands on it, as a click near a point item lands on the
// item.

#include "sis/engine/map_types.h"

#include <array>
#include <optional>

namespace sis {

struct SheetFrame {
    // Lower-left, lower-right, upper-right, upper-left.
    std::array<MapPoint, 4> corners;
};

struct FrameSnap {
    MapPoint at;
    // 1 to 4 for a corner (in the order of SheetFrame::corners), 0 for a place on a line.
    int corner = 0;
};

// The corner within `within` of (x, y), the nearest; else the nearest place on a frame line
// (between its corners) within `within`; else nullopt. z is 0.
std::optional<FrameSnap> SnapToFrame(const SheetFrame& frame, double x, double y, double within);

}  // namespace sis
