#pragma once
// A dense course (a point every pixel or so) thinned to the points a careful person would
// click: smoothed, simplified within a tolerance, no leg longer than a limit, no two points
// closer than a gap. Distances in the course's own units.

#include "sis/trace/tracer.h"

#include <cstddef>
#include <span>
#include <vector>

namespace sis::trace {

struct Thinning {
    double tolerance = 0;  // the farthest the dense course may lie from the thinned one
    double longestLeg = 0;
    double closest = 0;    // no two points nearer than this (the kept points aside)
};

// Each point the mean of its neighbours within `radius` points along the course (fewer near the
// ends, so the ends stay); the `kept` indices (ascending) stay where they are.
std::vector<Point> Smooth(std::span<const Point> course, int radius, std::span<const std::size_t> kept = {});

// The thinned course; its first and last points and the `kept` indices (ascending) are always
// among its points.
std::vector<Point> Thin(std::span<const Point> course, const Thinning& thinning, std::span<const std::size_t> kept = {});

// The length of a polyline.
double Length(std::span<const Point> course);

}  // namespace sis::trace
