#include "sheet_design.h"

#include "smooth_step.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sample {
namespace {

constexpr double kPathStep = 10;  // metres between the vertices of a river's path

struct EndPointPlan {
    double u, v;  // sheet fractions
    double elevation;
    int location;
};

// Numbered from 1 in this order.
constexpr EndPointPlan kEndPoints[] = {
    {0.10, 0.78, 420, 0},  // 1  source
    {0.40, 0.90, 455, 0},  // 2  source
    {0.30, 0.60, 250, 0},  // 3  confluence
    {0.64, 1.00, 300, 3},  // 4  enters across the upper edge
    {0.66, 0.42, 140, 0},  // 5  confluence
    {1.00, 0.00, 60, 6},   // 6  leaves at the lower-right corner
    {0.08, 0.38, 360, 0},  // 7  source
    {0.42, 0.24, 320, 0},  // 8  source
    {0.24, 0.17, 160, 0},  // 9  confluence
    {0.30, 0.00, 95, 1},   // 10 leaves across the lower edge
    {0.86, 0.80, 380, 0},  // 11 source
    {1.00, 0.62, 210, 2},  // 12 leaves across the right edge
};

struct SegmentPlan {
    int upstream, downstream, order;
};

constexpr SegmentPlan kSegments[] = {
    {1, 3, 1}, {2, 3, 1}, {3, 5, 2}, {4, 5, 2}, {5, 6, 3}, {7, 9, 1}, {8, 9, 1}, {9, 10, 2}, {11, 12, 1},
};

// The part of a channel at either end that follows its chord.
constexpr double kStraightEnds = 0.12;

// A fixed pseudo-random number in [0, 1) for a pair of integers.
double Hash01(unsigned a, unsigned b)
{
    unsigned h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

struct Metric {
    double width, height;  // of the sheet, metres, near enough for laying out curves
};

// A channel between two end points: the chord, bent by a few sine waves that vanish at both
// ends, so it meanders but starts and finishes exactly where its end points are.
std::vector<std::array<double, 2>> Meander(const EndPointPlan& from, const EndPointPlan& to, int seed, const Metric& m,
                                           double& length)
{
    const double dx = (to.u - from.u) * m.width, dy = (to.v - from.v) * m.height;
    length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;  // unit normal, metres
    const int steps = std::max(2, static_cast<int>(std::ceil(length / kPathStep)));
    std::vector<std::array<double, 2>> uv;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        double offset = 0;
        for (int k = 2; k <= 12; ++k) {
            const double amplitude = (Hash01(seed, k) - 0.5) * 0.18 / std::pow(k, 1.2);
            offset += amplitude * std::sin(k * std::numbers::pi * t);
        }
        // Straight out of and into the end points, so that a river leaving at a corner or an
        // edge does so from inside the sheet.
        offset *= SmoothStep(0, kStraightEnds, t) * SmoothStep(0, kStraightEnds, 1 - t);
        offset *= length;
        const double u = from.u + t * (to.u - from.u) + offset * nx / m.width;
        const double v = from.v + t * (to.v - from.v) + offset * ny / m.height;
        uv.push_back({std::clamp(u, 0.0, 1.0), std::clamp(v, 0.0, 1.0)});
    }
    return uv;
}

}  // namespace

double LongitudeAt(double u) { return kSheet.west + u * (kSheet.east - kSheet.west); }
double LatitudeAt(double v) { return kSheet.south + v * (kSheet.north - kSheet.south); }

SampleGeometry DesignSheet(const ZoneProjection& zone)
{
    SampleGeometry sheet;
    const auto at = [&zone](double u, double v) { return zone.Forward(LongitudeAt(u), LatitudeAt(v)); };

    const std::array<std::array<double, 2>, 4> corners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const std::array<const char*, 4> names = {"lower-left", "lower-right", "upper-right", "upper-left"};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [u, v] = corners[i];
        sheet.corners[i] = Corner{names[i], LatitudeAt(v), LongitudeAt(u), at(u, v)};
    }
    // Parallels are curves on the grid: a hundred pieces per edge keep the frame on them.
    constexpr int kFramePieces = 100;
    for (std::size_t edge = 0; edge < corners.size(); ++edge) {
        const auto [u0, v0] = corners[edge];
        const auto [u1, v1] = corners[(edge + 1) % corners.size()];
        for (int i = 0; i < kFramePieces; ++i) {
            const double t = static_cast<double>(i) / kFramePieces;
            sheet.frame.push_back(at(u0 + t * (u1 - u0), v0 + t * (v1 - v0)));
        }
    }

    const Metric metric{std::hypot(sheet.corners[1].at.x - sheet.corners[0].at.x, sheet.corners[1].at.y - sheet.corners[0].at.y),
                        std::hypot(sheet.corners[3].at.x - sheet.corners[0].at.x, sheet.corners[3].at.y - sheet.corners[0].at.y)};
    int number = 0;
    for (const EndPointPlan& plan : kEndPoints)
        sheet.endPoints.push_back(EndPoint{++number, at(plan.u, plan.v), plan.elevation, plan.location});

    number = 0;
    for (const SegmentPlan& plan : kSegments) {
        Segment segment{++number, plan.upstream, plan.downstream, plan.order, {}};
        const EndPointPlan& from = kEndPoints[plan.upstream - 1];
        const EndPointPlan& to = kEndPoints[plan.downstream - 1];
        double length = 0;
        const auto uv = Meander(from, to, segment.number, metric, length);
        for (std::size_t i = 0; i < uv.size(); ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(uv.size() - 1);
            // A concave profile: steeper near the source, as rivers are.
            const double z = to.elevation + (from.elevation - to.elevation) * std::pow(1 - t, 1.3);
            segment.path.push_back(Vertex{at(uv[i][0], uv[i][1]), z});
        }
        // The ends are the end points themselves, to the last bit.
        segment.path.front().at = sheet.endPoints[plan.upstream - 1].at;
        segment.path.back().at = sheet.endPoints[plan.downstream - 1].at;
        sheet.segments.push_back(std::move(segment));
    }
    return sheet;
}

}  // namespace sample
