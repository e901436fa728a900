#pragma once
// How far a point lies from a course (a polyline): to its nearest leg. For any point type with
// x and y.

#include <algorithm>
#include <cmath>
#include <vector>

namespace testing_support {

template <class Point>
double DistanceToCourse(const Point& p, const std::vector<Point>& course)
{
    double best = 1e300;
    for (std::size_t k = 0; k + 1 < course.size(); ++k) {
        const Point& a = course[k];
        const Point& b = course[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

}  // namespace testing_support
