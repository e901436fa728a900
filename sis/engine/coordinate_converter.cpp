/*
 * Converts single positions between a named system's map axes and longitude and latitude on that
 * system's own datum, through PROJ. Both public conversions go through Transform, which resolves
 * the name, fetches the operation kept for its definition and runs it in one direction. The
 * operations belong to the context made on first use, so the context is declared before the map
 * that holds them and is destroyed after it. A failure comes back as nullopt with the reason in
 * error, which success leaves untouched.
 */
#include "sis/engine/coordinate_converter.h"

#include "sis/engine/number_text.h"
#include "crs/proj_error.h"

#include <proj.h>

#include <cmath>

namespace sis {

CoordinateConverter::CoordinateConverter() = default;

CoordinateConverter::~CoordinateConverter() = default;

PJ_CONTEXT* CoordinateConverter::Context()
{
    // Made at the first conversion: a GIS that converts nothing never sets PROJ up.
    if (!context_)
        context_ = crs::MakeQuietContext();
    return context_.get();
}

// Entries are not removed and map nodes do not move, so the returned reference stays good while
// later definitions are added.
const CoordinateConverter::CachedOperation& CoordinateConverter::OperationFor(const std::string& definition)
{
    if (const auto it = operations_.find(definition); it != operations_.end())
        return it->second;

    PJ_CONTEXT* context = Context();
    CachedOperation cached;
    // A null from one step is handed on to the next, so a failure in any of them ends at the one
    // check below.
    const crs::ProjObjectPtr projected(proj_create(context, definition.c_str()));
    const crs::ProjObjectPtr geodetic(projected ? proj_crs_get_geodetic_crs(context, projected.get()) : nullptr);
    const crs::ProjObjectPtr operation(geodetic ? proj_create_crs_to_crs_from_pj(context, projected.get(), geodetic.get(), nullptr, nullptr)
                                   : nullptr);
    // Easting, northing in; longitude, latitude out, whatever axis order the CRS declares
    // (EPSG's Japanese grids take the northing first).
    cached.operation.reset(operation ? proj_normalize_for_visualization(context, operation.get()) : nullptr);
    if (!cached.operation)
        cached.error = "cannot make the conversion of \"" + definition + "\": " + crs::ProjError(context);
    return operations_.emplace(definition, std::move(cached)).first->second;
}

std::optional<std::pair<double, double>> CoordinateConverter::Transform(std::string_view name,
                                                                        std::pair<double, double> in, bool forward,
                                                                        const ConversionSettings& settings,
                                                                        std::string& error)
{
    const auto system = crs::CrsForName(name, settings);
    if (!system) {
        error = "no coordinate system is called \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    // The map's axes taken as geographic: x is the longitude, y the latitude, either way.
    if (system->identity)
        return in;

    const CachedOperation& cached = OperationFor(system->proj);
    if (!cached.operation) {
        error = cached.error;
        return std::nullopt;
    }
    // The operation is reused, so an error left by an earlier position is cleared first.
    proj_errno_reset(cached.operation.get());
    const PJ_COORD out =
        proj_trans(cached.operation.get(), forward ? PJ_FWD : PJ_INV, proj_coord(in.first, in.second, 0, 0));
    // PROJ marks a position it cannot convert with HUGE_VAL, which is not finite.
    if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y)) {
        error = "cannot convert " + ExactText(in.first) + ", " + ExactText(in.second) +
                (forward ? " in \"" : " back into \"") + std::string(name) + "\": " + crs::ProjError(context_.get());
        return std::nullopt;
    }
    return std::pair{out.xy.x, out.xy.y};
}

std::optional<Geographic> CoordinateConverter::ToGeographic(std::string_view name, double x, double y, double z,
                                                            const ConversionSettings& settings, std::string& error)
{
    const auto lonLat = Transform(name, {x, y}, true, settings, error);
    if (!lonLat)
        return std::nullopt;
    // Transform gives the longitude first: {139.7, 35.6} becomes latitude 35.6, longitude 139.7.
    return Geographic{lonLat->second, lonLat->first, z};
}

std::optional<MapPoint> CoordinateConverter::FromGeographic(std::string_view name, double latitude, double longitude,
                                                            const ConversionSettings& settings, std::string& error)
{
    const auto map = Transform(name, {longitude, latitude}, false, settings, error);
    if (!map)
        return std::nullopt;
    return MapPoint{map->first, map->second, 0};
}

}  // namespace sis
