#pragma once
// Which coordinate system each name of the client's coordinate page stands for
// (docs/coordinate-systems.md gives the reasons). Names match exactly: no trimming, no
// normalisation, no partial match.

#include <optional>
#include <string>
#include <string_view>

namespace crs {

// The datum of the "19座標系" zones.
enum class JapanDatum { Jgd2011, Jgd2000, Tokyo };

struct ConversionSettings {
    JapanDatum japanDatum = JapanDatum::Jgd2011;
    // The transverse Mercator of "横ﾒﾙｶﾄﾙ", as PROJ parameters.
    std::string transverseMercator = "+proj=tmerc +lat_0=0 +lon_0=0 +k=1 +x_0=0 +y_0=0 +ellps=GRS80";
};

struct CrsDefinition {
    // The map's axes taken as geographic: latitude = y, longitude = x.
    bool identity = false;
    // Otherwise the projected CRS, as proj_create takes it ("EPSG:6677", "+proj=utm ... +type=crs").
    std::string proj;
};

// The zone number (1 to 19) of a "19座標系" name; nullopt for any other name.
std::optional<int> JapanZone(std::string_view name);

// nullopt for a name that stands for no coordinate system.
std::optional<CrsDefinition> CrsForName(std::string_view name, const ConversionSettings& settings);

}  // namespace crs
