#pragma once
// A position in the map's axes, the one x/y/z of the wizard and of the GIS: x easting, y northing,
// z height, in map units (metres). A click, a point table entry and a drawn vertex are all one.

#include <ostream>

namespace geometry {

struct MapPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const MapPoint&) const = default;
};

// "(x, y, z)", as test failures and logs show it.
inline std::ostream& operator<<(std::ostream& out, const MapPoint& p)
{
    return out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}

}  // namespace geometry
