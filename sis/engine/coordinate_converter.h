#pragma once
// "GISGETLATLONHGTFROMAXES$": a map position in a named coordinate system to latitude,
// longitude and height. Inverse projection onto the system's own geodetic datum, no datum
// shift, so neither grid files nor the network are needed and every answer is reproducible.

#include "crs/crs_names.h"
#include "crs/proj_handles.h"
#include "sis/engine/map_types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sis {

// The engine's conversions are set as the coordinate system table is.
using crs::ConversionSettings;
using crs::JapanDatum;

struct Geographic {
    double latitude = 0;  // degrees
    double longitude = 0;
    double height = 0;  // the map position's z, unchanged
};

class CoordinateConverter {
public:
    CoordinateConverter();
    ~CoordinateConverter();
    CoordinateConverter(const CoordinateConverter&) = delete;
    CoordinateConverter& operator=(const CoordinateConverter&) = delete;

    // x easting, y northing, z height, in the named system. nullopt, with the reason in error,
    // for a name that stands for no system or a position PROJ cannot convert.
    std::optional<Geographic> ToGeographic(std::string_view name, double x, double y, double z,
                                           const ConversionSettings& settings, std::string& error);

    // The way back: latitude and longitude on the system's own datum to the map position (z 0),
    // through the same definition, so a position converted and brought back lands where it was.
    std::optional<MapPoint> FromGeographic(std::string_view name, double latitude, double longitude,
                                           const ConversionSettings& settings, std::string& error);

private:
    // Made on first use and kept, keyed by definition, so a change of settings takes effect.
    // A definition PROJ refused is kept too (as nullptr), with its reason.
    struct CachedOperation {
        crs::ProjObjectPtr operation;
        std::string error;
    };
    const CachedOperation& OperationFor(const std::string& definition);
    // Forward: map axes (x, y) to (longitude, latitude); back: the other way.
    std::optional<std::pair<double, double>> Transform(std::string_view name, std::pair<double, double> in, bool forward,
                                                       const ConversionSettings& settings, std::string& error);

    pj_ctx* Context();

    crs::ProjContextPtr context_;
    std::map<std::string, CachedOperation> operations_;
};

}  // namespace sis
