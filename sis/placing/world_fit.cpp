#include "sis/placing/world_fit.h"

#include <algorithm>
#include <cmath>

namespace sis::placing {
namespace {

// Below this share of the points' spread squared, the normal equations are taken as singular.
constexpr double kSingular = 1e-9;

}  // namespace

geometry::MapPoint MapPosition(const WorldFile& w, PixelPosition pixel)
{
    // c and f place the centre of the first pixel, at (0.5, 0.5).
    const double column = pixel.column - 0.5, row = pixel.row - 0.5;
    return {w.c + w.a * column + w.b * row, w.f + w.d * column + w.e * row, 0};
}

std::optional<WorldFit> FitWorldFile(std::span<const ControlPoint> points, std::string& error)
{
    if (points.size() < 3) {
        error = "three points or more place a scan";
        return std::nullopt;
    }
    // About the points' centres, so that the sums stay well conditioned at any map position.
    const double n = static_cast<double>(points.size());
    double column0 = 0, row0 = 0, x0 = 0, y0 = 0;
    for (const ControlPoint& p : points) {
        column0 += p.pixel.column / n;
        row0 += p.pixel.row / n;
        x0 += p.map.x / n;
        y0 += p.map.y / n;
    }
    double uu = 0, uv = 0, vv = 0, ux = 0, vx = 0, uy = 0, vy = 0, spread = 0;
    for (const ControlPoint& p : points) {
        const double u = p.pixel.column - column0, v = p.pixel.row - row0;
        const double x = p.map.x - x0, y = p.map.y - y0;
        uu += u * u;
        uv += u * v;
        vv += v * v;
        ux += u * x;
        vx += v * x;
        uy += u * y;
        vy += v * y;
        spread += x * x + y * y;
    }
    const double det = uu * vv - uv * uv;
    if (!(det > kSingular * (uu + vv) * (uu + vv))) {
        error = "the points clicked on the scan lie on one line";
        return std::nullopt;
    }
    // x = x0 + a u + b v, y = y0 + d u + e v.
    const double a = (vv * ux - uv * vx) / det, b = (uu * vx - uv * ux) / det;
    const double d = (vv * uy - uv * vy) / det, e = (uu * vy - uv * uy) / det;
    const double area = a * e - b * d;
    if (!std::isfinite(area) || std::fabs(area) * (uu + vv) <= kSingular * spread) {
        error = "the map positions span no area";
        return std::nullopt;
    }
    WorldFit fit;
    fit.world = {a, d, b, e, x0 + a * (0.5 - column0) + b * (0.5 - row0), y0 + d * (0.5 - column0) + e * (0.5 - row0)};
    for (const ControlPoint& p : points) {
        const geometry::MapPoint at = MapPosition(fit.world, p.pixel);
        const double dx = p.map.x - at.x, dy = p.map.y - at.y;
        // The same step in pixels: the inverse of the linear part.
        const double dc = (e * dx - b * dy) / area, dr = (a * dy - d * dx) / area;
        fit.residuals.push_back({std::hypot(dx, dy), std::hypot(dc, dr)});
    }
    // The linear part as a conformal part (a rotation and scale) plus an anticonformal one (the
    // same after a mirror). A scan's rows run down while the map's y runs up, so a true scan is
    // all anticonformal; what is left of the other part says how far the pixels are from square.
    const double conformal = std::hypot((a + e) / 2, (d - b) / 2);
    const double anticonformal = std::hypot((a - e) / 2, (d + b) / 2);
    fit.mirrored = area > 0;
    fit.unsquareness = std::min(conformal, anticonformal) / std::max(conformal, anticonformal);
    return fit;
}

}  // namespace sis::placing
