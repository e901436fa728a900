#pragma once
// How far a point lies from a course (a polyline): to its nearest leg. For any point type with
// x and y.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace testing_support {

template <class Point>
double DistanceToCourse(const Point& p, const std::vector<Point>& course)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < course.size(); ++k) {
        const Point& a = course[k];
        const Point& b = course[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        // A leg of no length is its one point.
        const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

}  // namespace testing_support
