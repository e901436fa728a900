#pragma once
// Finds a sheet's neat line on its scan: the four straight dark lines nearest the scan's edges
// that run along most of each side, and the corners where they meet. Each side is read on a
// few dozen scan lines across it, from the scan's edge inwards over its outer third; the thin
// dark runs on them vote for a line (a small tilt allowed), the line most scan lines agree on
// is fitted to its votes. Margin text, ticks and the map's own lines do not line up along a
// whole side, so they lose the vote.

#include <array>
#include <functional>
#include <optional>

namespace sis {

// A place on the scan in image coordinates: the pixel (column, row) covers [column, column + 1)
// x [row, row + 1).
struct ImagePlace {
    double column = 0;
    double row = 0;
};

struct ImageFrame {
    // Lower-left, lower-right, upper-right, upper-left (rows grow downwards).
    std::array<ImagePlace, 4> corners;
};

// How dark the pixel at (column, row) is: 0 paper white, 1 black.
using Darkness = std::function<double(int column, int row)>;

// nullopt when some side has no line that most of its scan lines agree on.
std::optional<ImageFrame> FindFrame(int width, int height, const Darkness& darkness);

}  // namespace sis
