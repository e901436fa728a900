#pragma once
// Latitude and longitude on JGD2011 to the plane rectangular zone IX (EPSG:6677), easting and
// northing whatever axis order the EPSG definition declares. The GIS converts the other way.

#include <memory>

struct pj_ctx;
struct PJconsts;

namespace sample {

struct GridPoint {
    double x = 0;  // easting, metres
    double y = 0;  // northing
};

class ZoneProjection {
public:
    ZoneProjection();  // throws std::runtime_error when PROJ cannot make the operation
    ~ZoneProjection();
    ZoneProjection(const ZoneProjection&) = delete;
    ZoneProjection& operator=(const ZoneProjection&) = delete;

    GridPoint Forward(double longitude, double latitude) const;

private:
    pj_ctx* context_ = nullptr;
    PJconsts* operation_ = nullptr;
};

}  // namespace sample
