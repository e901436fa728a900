#pragma once
// The sample sheet's true geometry: a 1:25,000-style sheet of 5' x 7'30" whose corners lie on
// round latitudes and longitudes, and a river network drawn on it, with sources, confluences,
// rivers that enter and leave across an edge and one that leaves at a corner. Everything ends
// up in zone IX; the network is laid out in sheet fractions first so that the end points on
// the edges and at the corner lie exactly on them.

#include "zone_projection.h"

#include <array>
#include <string>
#include <vector>

namespace sample {

struct SheetBounds {
    double south, north, west, east;  // degrees
};
inline constexpr SheetBounds kSheet{36 + 5 / 60.0, 36 + 10 / 60.0, 139 + 45 / 60.0, 139 + 52.5 / 60.0};

struct Corner {
    std::string name;
    double latitude = 0, longitude = 0;
    GridPoint at;
};

// Location codes: 0 inside, 1 to 4 the lower, right, upper and left edge, 5 to 8 the
// lower-left, lower-right, upper-right and upper-left corner.
struct EndPoint {
    int number = 0;
    GridPoint at;
    double elevation = 0;  // metres
    int location = 0;
};

struct Vertex {
    GridPoint at;
    double z = 0;  // the river bed
};

struct Segment {
    int number = 0;
    int upstream = 0, downstream = 0;  // end point numbers
    int order = 1;                     // 1 for a headwater, more below confluences: drawn wider
    std::vector<Vertex> path;          // from upstream to downstream, about every 10 m
};

struct SampleGeometry {
    std::array<Corner, 4> corners;  // counter-clockwise from the lower-left, as the wizard asks
    std::vector<GridPoint> frame;   // the neatline, densified along its parallels and meridians
    std::vector<EndPoint> endPoints;
    std::vector<Segment> segments;
};

SampleGeometry DesignSheet(const ZoneProjection& zone);

// A sheet fraction (0, 0 lower-left, 1, 1 upper-right) to latitude and longitude.
double LongitudeAt(double u);
double LatitudeAt(double v);

}  // namespace sample
