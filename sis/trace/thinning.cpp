/*
 * Smooths a dense course and thins it to few points, holding the `kept` indices fixed in both.
 * Smooth leaves the number of points as it is, so the same indices serve for Thin afterwards. Thin
 * works on indices into the course in three passes, each on what the last one chose: Simplify
 * marks the points the tolerance needs, overlong legs get points back, and crowded points give
 * way.
 */
#include "sis/trace/thinning.h"

#include <algorithm>
#include <cmath>

namespace sis::trace {
namespace {

double Gap(const Point& p, const Point& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Past either end of the chord the distance is to that end: for (13, 4) and the chord from (0, 0)
// to (10, 0), `t` is cut from 1.3 to 1 and the result is 5, not 4.
double DistanceToChord(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return Gap(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Douglas-Peucker over [first, last]: marks the points the tolerance needs.
void Simplify(std::span<const Point> course, std::size_t first, std::size_t last, double tolerance,
              std::vector<bool>& keep)
{
    std::vector<std::pair<std::size_t, std::size_t>> stack{{first, last}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        // Neighbouring indices have nothing between them, so this stays below a tolerance of zero
        // or more and the splitting ends.
        double farthest = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = DistanceToChord(course[i], course[a], course[b]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = true;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
}

}  // namespace

double Length(std::span<const Point> course)
{
    double length = 0;
    for (std::size_t i = 1; i < course.size(); ++i)
        length += Gap(course[i - 1], course[i]);
    return length;
}

std::vector<Point> Smooth(std::span<const Point> course, int radius, std::span<const std::size_t> kept)
{
    std::vector<Point> out(course.begin(), course.end());
    const std::size_t n = course.size();
    if (radius <= 0 || n < 3)
        return out;
    // Pieces between kept points are smoothed on their own, so a kept point holds its place.
    std::vector<std::size_t> stops{0};
    // Zero, the last index, repeats and indices out of ascending order are passed over, so the
    // stops rise strictly.
    for (std::size_t k : kept)
        if (k > stops.back() && k < n - 1)
            stops.push_back(k);
    stops.push_back(n - 1);
    for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
        const std::size_t a = stops[s], b = stops[s + 1];
        for (std::size_t i = a + 1; i < b; ++i) {
            // The window shrinks evenly on both sides and so never crosses a stop: with radius 3,
            // the point next to a stop averages 3 points. The sums read `course`, not `out`, so a
            // mean is not built on other means.
            const std::size_t r = std::min({static_cast<std::size_t>(radius), i - a, b - i});
            double x = 0, y = 0;
            for (std::size_t j = i - r; j <= i + r; ++j) {
                x += course[j].x;
                y += course[j].y;
            }
            out[i] = {x / static_cast<double>(2 * r + 1), y / static_cast<double>(2 * r + 1)};
        }
    }
    return out;
}

std::vector<Point> Thin(std::span<const Point> course, const Thinning& thinning, std::span<const std::size_t> kept)
{
    const std::size_t n = course.size();
    if (n <= 2)
        return {course.begin(), course.end()};
    std::vector<bool> fixed(n, false), keep(n, false);
    fixed.front() = fixed.back() = true;
    for (std::size_t k : kept)
        if (k < n)
            fixed[k] = true;
    keep = fixed;
    std::size_t from = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (fixed[i]) {
            Simplify(course, from, i, thinning.tolerance, keep);
            from = i;
        }

    // Long legs take points of the course at even steps along it.
    std::vector<std::size_t> chosen;
    std::size_t previous = 0;
    chosen.push_back(0);
    for (std::size_t i = 1; i < n; ++i) {
        if (!keep[i])
            continue;
        const double leg = Gap(course[previous], course[i]);
        if (thinning.longestLeg > 0 && leg > thinning.longestLeg) {
            const double along = Length(course.subspan(previous, i - previous + 1));
            // A piece ends at the first point past its share, so a share leaves room for a step.
            double step = 0;
            for (std::size_t j = previous + 1; j <= i; ++j)
                step = std::max(step, Gap(course[j - 1], course[j]));
            // With a longest leg of 2 and steps up to 0.1, a share is 1.9, so 5 along the course
            // makes 3 pieces, cut at the first points to reach 1.67 and 3.33. The floor of half a
            // leg keeps the share above zero when one step is as long as the leg.
            const double share = std::max(thinning.longestLeg - step, thinning.longestLeg / 2);
            const int pieces = static_cast<int>(std::ceil(along / share));
            double walked = 0;
            int next = 1;
            for (std::size_t j = previous + 1; j < i && next < pieces; ++j) {
                walked += Gap(course[j - 1], course[j]);
                if (walked >= along * next / pieces) {
                    chosen.push_back(j);
                    ++next;
                }
            }
        }
        chosen.push_back(i);
        previous = i;
    }

    // A point crowding the one before gives way, or else the one before does, unless that
    // would leave a leg longer than the longest (fixed points never give way).
    auto within = [&](std::size_t a, std::size_t b) {
        return thinning.longestLeg <= 0 || Gap(course[a], course[b]) <= thinning.longestLeg;
    };
    std::vector<std::size_t> spaced;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const std::size_t i = chosen[k];
        // With longest 2 and closest 0.4, points at 0, 1.8, 2.1 and 3.9 on a line all stay, since
        // dropping either middle one leaves a leg of 2.1. Were the last at 3.7, the point at 2.1
        // would go.
        if (!spaced.empty() && Gap(course[spaced.back()], course[i]) < thinning.closest) {
            const std::size_t back = spaced.back();
            const bool hasNext = k + 1 < chosen.size();
            if (!fixed[i] && hasNext && within(back, chosen[k + 1]))
                continue;
            if (!fixed[back] && spaced.size() > 1 && within(spaced[spaced.size() - 2], i))
                spaced.pop_back();
        }
        spaced.push_back(i);
    }
    // The points are copied unchanged, which lets `Run` in tracer.cpp find the clicks among them
    // by exact equality.
    std::vector<Point> out;
    out.reserve(spaced.size());
    for (std::size_t i : spaced)
        out.push_back(course[i]);
    return out;
}

}  // namespace sis::trace
