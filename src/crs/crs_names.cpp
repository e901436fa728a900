#include "crs/crs_names.h"

#include <array>
#include <string>
#include <utility>

namespace crs {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kJapanZonePrefix = "19座標系 ";
constexpr std::string_view kUtmPrefix = "UTM ";

CrsDefinition Epsg(int code) { return {false, "EPSG:" + std::to_string(code)}; }

CrsDefinition ProjString(std::string parameters)
{
    if (parameters.find("+type=crs") == std::string::npos)
        parameters += " +type=crs";
    return {false, std::move(parameters)};
}

// Zone n is EPSG:base+n on each datum.
int JapanZoneBase(JapanDatum datum)
{
    switch (datum) {
    case JapanDatum::Jgd2011: return 6668;
    case JapanDatum::Jgd2000: return 2442;
    case JapanDatum::Tokyo: return 30160;
    }
    return 6668;
}

// "UTM  1" .. "UTM  9", "UTM 10" .. "UTM 60": six characters, no sign, no leading zero.
std::optional<int> UtmZone(std::string_view name)
{
    if (!name.starts_with(kUtmPrefix) || name.size() != kUtmPrefix.size() + 2)
        return std::nullopt;
    const char tens = name[4];
    const char units = name[5];
    if (units < '0' || units > '9')
        return std::nullopt;
    if (tens == ' ')
        return units == '0' ? std::nullopt : std::optional<int>(units - '0');
    if (tens < '1' || tens > '6')
        return std::nullopt;
    const int zone = (tens - '0') * 10 + (units - '0');
    return zone <= 60 ? std::optional<int>(zone) : std::nullopt;
}

}  // namespace

// "19座標系 A" .. "19座標系 S": the letter's position is the zone number (I is zone IX).
std::optional<int> JapanZone(std::string_view name)
{
    if (!name.starts_with(kJapanZonePrefix) || name.size() != kJapanZonePrefix.size() + 1)
        return std::nullopt;
    const char letter = name.back();
    if (letter < 'A' || letter > 'S')
        return std::nullopt;
    return letter - 'A' + 1;
}

std::optional<CrsDefinition> CrsForName(std::string_view name, const ConversionSettings& settings)
{
    if (const auto zone = JapanZone(name))
        return Epsg(JapanZoneBase(settings.japanDatum) + *zone);
    if (const auto zone = UtmZone(name))
        return Epsg(32600 + *zone);  // WGS 84, northern hemisphere
    if (name == "Irish Grid"sv)
        return Epsg(29903);  // TM75, not ITM
    if (name == "National Grid"sv)
        return Epsg(27700);
    if (name == "La Canoa, Venezuela"sv)
        return Epsg(24720);  // the zone of the datum's origin
    if (name == "Loma Quintina, Caracas"sv)
        // Loma Quintana has no grid of its own in EPSG; Caracas lies in zone 19. Without a datum
        // shift only the datum's ellipsoid matters.
        return ProjString("+proj=utm +zone=19 +ellps=intl +units=m +no_defs");
    if (name == "横ﾒﾙｶﾄﾙ"sv)
        return ProjString(settings.transverseMercator);
    if (name == "座標系"sv)
        return CrsDefinition{true, ""};
    return std::nullopt;
}

}  // namespace crs
