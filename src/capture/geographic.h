#pragma once
// A map position as the GIS converts it: latitude, longitude and height in the chosen system.

#include <string_view>

namespace capture {

struct Geographic {
    double latitude = 0;
    double longitude = 0;
    double height = 0;
};

// Takes the GIS over for the one request and releases it with 1. The reply is not validated:
// what ParseTriple reads is what the line shows.
Geographic ToGeographic(double x, double y, double z, std::string_view coordinateSystem);

}  // namespace capture
