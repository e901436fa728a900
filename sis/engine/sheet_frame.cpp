/*
 * Pulls a position onto a quadrilateral's corner or side in two passes over the same four corners,
 * the second only when the first finds nothing.
 */
#include "sis/engine/sheet_frame.h"

#include <cmath>

namespace sis {

std::optional<FrameSnap> SnapToFrame(const SheetFrame& frame, double x, double y, double within)
{
    std::optional<FrameSnap> best;
    double bestDistance = within;
    for (int k = 0; k < 4; ++k) {
        const MapPoint& c = frame.corners[static_cast<std::size_t>(k)];
        const double d = std::hypot(c.x - x, c.y - y);
        if (d <= bestDistance) {
            bestDistance = d;
            best = FrameSnap{{c.x, c.y, 0}, k + 1};
        }
    }
    // A corner in reach wins over a nearer line: with `within` 5, a click 4 from a corner and 1
    // from a line lands on the corner.
    if (best)
        return best;
    bestDistance = within;
    for (std::size_t k = 0; k < 4; ++k) {
        const MapPoint& p = frame.corners[k];
        const MapPoint& q = frame.corners[(k + 1) % 4];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double length2 = dx * dx + dy * dy;
        if (length2 == 0)
            continue;
        const double t = ((x - p.x) * dx + (y - p.y) * dy) / length2;
        // The foot of the perpendicular lies beyond an end of this side.
        if (t < 0 || t > 1)
            continue;
        const MapPoint on{p.x + t * dx, p.y + t * dy, 0};
        const double d = std::hypot(on.x - x, on.y - y);
        if (d <= bestDistance) {
            bestDistance = d;
            best = FrameSnap{on, 0};
        }
    }
    return best;
}

}  // namespace sis
