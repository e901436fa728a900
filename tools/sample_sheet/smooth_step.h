#pragma once
// 0 below `from`, 1 above `to`, and a smooth S between: for easing a shape in and out.

#include <algorithm>

namespace sample {

inline double SmoothStep(double from, double to, double x)
{
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace sample
