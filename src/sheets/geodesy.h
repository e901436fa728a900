#pragma once
// The datum a sheet's coordinates lie on, from its coordinate system's name (the names map to
// PROJ as sis's crs_names does: one table for both): geodesic distances on the datum's
// ellipsoid, and latitudes and longitudes carried onto another datum to compare sheets.

#include "crs/crs_names.h"
#include "crs/proj_handles.h"

#include <geodesic.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct PJconsts;

namespace sheets {

struct LatLon {
    double latitude = 0;  // degrees
    double longitude = 0;
};

// Whether p lies inside the four corners (even-odd rule). A map sheet is small enough for its
// edges to be straight lines in latitude and longitude.
bool Inside(const std::array<LatLon, 4>& corners, LatLon p);

class Datum {
public:
    // Metres along the ellipsoid.
    double Distance(LatLon a, LatLon b) const;
    // Metres from p to the nearest place of the edge from a to b, the edge being straight in
    // latitude and longitude as the sheet's inside is (so a parallel or a meridian, as map
    // sheets are bounded, is followed exactly).
    double DistanceToEdge(LatLon p, LatLon a, LatLon b) const;
    // Whether Distance(a, b) > metres, and whether DistanceToEdge(p, a, b) > metres: the same
    // answers, told mostly from a nearby measure in a plane and only where that lies too near
    // `metres` to tell from the geodesic itself.
    bool FartherThan(LatLon a, LatLon b, double metres) const;
    bool EdgeFartherThan(LatLon p, LatLon a, LatLon b, double metres) const;
    // Whether Distance(a, b) <= metres, told the same way (not a distance that is not a number).
    bool Within(LatLon a, LatLon b, double metres) const;
    // Metres from a to b in the plane that touches the ellipsoid between them, for two places
    // less than kNearDegrees apart in latitude and in longitude and below kNearLatitude; nothing
    // for others. Within kPlaneError of Distance, relatively, where it gives a figure.
    std::optional<double> PlaneDistance(LatLon a, LatLon b) const;
    static constexpr double kNearDegrees = 0.1;
    static constexpr double kNearLatitude = 85;
    static constexpr double kPlaneError = 1e-4;

    const std::string& Name() const { return name_; }
    // The geographic CRS as WKT (for writers that record it) and its EPSG code, 0 when it has none.
    const std::string& Wkt() const { return wkt_; }
    int Epsg() const { return epsg_; }

private:
    friend class Geodesy;
    static LatLon NearestOnEdge(LatLon p, LatLon a, LatLon b);
    // Whether the distance is above `metres`, where the plane's figure lies clearly to one side.
    std::optional<bool> PlaneFartherThan(LatLon a, LatLon b, double metres) const;

    geod_geodesic ellipsoid_{};
    std::string name_, wkt_;
    int epsg_ = 0;
    PJconsts* crs_ = nullptr;  // the geodetic CRS, owned by Geodesy
};

class Geodesy {
public:
    explicit Geodesy(crs::ConversionSettings settings = {});
    ~Geodesy();
    Geodesy(const Geodesy&) = delete;
    Geodesy& operator=(const Geodesy&) = delete;

    // The datum of the named coordinate system; nullptr, with the reason in error, for a name
    // that stands for none. "座標系" takes the map's axes as latitude and longitude; they are
    // taken to be on WGS 84. `japanDatum`, when given, stands for the settings' for this name.
    const Datum* DatumOf(std::string_view name, std::string& error, std::optional<crs::JapanDatum> japanDatum = std::nullopt);

    // The position on `from` carried onto `to` (the same when they are one datum). nullopt when
    // PROJ has no way between them.
    std::optional<LatLon> Onto(const Datum& from, const Datum& to, LatLon position);

private:
    using Owned = crs::ProjObjectPtr;

    crs::ConversionSettings settings_;
    crs::ProjContextPtr context_;
    // By coordinate system name and the datum of the Japanese zones; null if none.
    std::map<std::string, std::unique_ptr<Datum>, std::less<>> datums_;
    std::map<std::string, std::string, std::less<>> errors_;
    std::map<std::pair<const Datum*, const Datum*>, Owned> shifts_;
    std::map<std::string, Owned> crses_;  // geodetic CRSes by their PROJ definition's name
};

}  // namespace sheets
