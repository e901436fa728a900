#pragma once
// The world file that places a scan by control points: least squares over the points of an
// affine map from the scan's pixels to map coordinates, and how far each point lies from it.

#include "geometry/map_point.h"
#include "sis/app/world_file.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sis::placing {

// A place on the scan: (0, 0) is the upper-left corner of the upper-left pixel, whose centre
// is (0.5, 0.5); columns run right, rows down.
struct PixelPosition {
    double column = 0;
    double row = 0;
};

struct ControlPoint {
    PixelPosition pixel;
    geometry::MapPoint map;  // x easting, y northing
};

// How far a point lies from where the fit places its pixel.
struct Residual {
    double mapUnits = 0;  // metres in a projected system
    double pixels = 0;
};

struct WorldFit {
    WorldFile world;
    std::vector<Residual> residuals;  // one a point, in their order
    // How far the fit is from square pixels: 0 for a scan whose pixels are the same size both
    // ways and square, about half the excess of one side over the other otherwise.
    double unsquareness = 0;
    // The fit shows the scan mirrored (its rows running up the map while its columns run east,
    // or the like): no scanner does that.
    bool mirrored = false;
};

// Three points or more. nullopt, with the reason in error, when the pixels lie on one line or
// the map positions span no area.
std::optional<WorldFit> FitWorldFile(std::span<const ControlPoint> points, std::string& error);

// Where the world file places a pixel position.
geometry::MapPoint MapPosition(const WorldFile& world, PixelPosition pixel);

}  // namespace sis::placing
