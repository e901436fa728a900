/*
 * Carries sheets' positions onto the one datum of the catalogue's setting. Place and Onto both ask
 * Shifted which route a sheet takes: the geodesy of the catalogue's setting, or a PROJ operation
 * between two datums. Geodesies and operations are made when first needed and then kept.
 */
#include "tools/catalogue/catalogue_datum.h"

#include <proj.h>

#include <cmath>

namespace catalogue {
namespace {

// A zone's name: its datum is the setting's.
constexpr std::string_view kAnyJapanZone = "19座標系 A";

crs::ConversionSettings SettingsFor(crs::JapanDatum datum)
{
    crs::ConversionSettings settings;
    settings.japanDatum = datum;
    return settings;
}

}  // namespace

std::optional<crs::JapanDatum> JapanDatumNamed(std::string_view name)
{
    if (name == "jgd2011")
        return crs::JapanDatum::Jgd2011;
    if (name == "jgd2000")
        return crs::JapanDatum::Jgd2000;
    if (name == "tokyo")
        return crs::JapanDatum::Tokyo;
    return std::nullopt;
}

CatalogueDatum::CatalogueDatum(crs::JapanDatum datum) : datum_(datum), context_(proj_context_create()) {}

sheets::Geodesy& CatalogueDatum::GeodesyOf(crs::JapanDatum datum)
{
    // std::map leaves its entries in place as others are added, so the reference returned outlasts
    // later calls for other datums.
    auto found = geodesies_.find(datum);
    if (found == geodesies_.end())
        found = geodesies_.try_emplace(datum, SettingsFor(datum)).first;
    return found->second;
}

const sheets::Datum* CatalogueDatum::Common(std::string& error) { return GeodesyOf(datum_).DatumOf(kAnyJapanZone, error); }

bool CatalogueDatum::Shifted(std::string_view coordinateSystem, crs::JapanDatum sheetDatum) const
{
    // Only zone names leave the datum to the setting: with jgd2011 set, a zone sheet on tokyo is
    // shifted, a sheet of another coordinate system is not.
    return sheetDatum != datum_ && crs::JapanZoneNumber(coordinateSystem).has_value();
}

CatalogueDatum::Placing CatalogueDatum::Place(std::string_view coordinateSystem, crs::JapanDatum sheetDatum)
{
    Placing placing;
    if (!Common(placing.error))
        return placing;
    placing.own = GeodesyOf(Shifted(coordinateSystem, sheetDatum) ? sheetDatum : datum_).DatumOf(coordinateSystem, placing.error);
    return placing;
}

std::optional<sheets::LatLon> CatalogueDatum::Onto(std::string_view coordinateSystem, crs::JapanDatum sheetDatum,
                                                   sheets::LatLon position)
{
    std::string error;
    const sheets::Datum* common = Common(error);
    if (!common)
        return std::nullopt;
    if (!Shifted(coordinateSystem, sheetDatum)) {
        const sheets::Datum* own = GeodesyOf(datum_).DatumOf(coordinateSystem, error);
        return own ? GeodesyOf(datum_).Onto(*own, *common, position) : std::nullopt;
    }
    // Kept by datum alone, so the first zone asked for serves the others on it. A failed attempt
    // leaves a null entry and is not repeated.
    auto [it, added] = shifts_.try_emplace(sheetDatum);
    if (added) {
        const sheets::Datum* own = GeodesyOf(sheetDatum).DatumOf(coordinateSystem, error);
        if (own && own->Epsg() && common->Epsg()) {
            const std::string from = "EPSG:" + std::to_string(own->Epsg()), to = "EPSG:" + std::to_string(common->Epsg());
            crs::ProjObjectPtr operation(proj_create_crs_to_crs(context_.get(), from.c_str(), to.c_str(), nullptr));
            // Normalising fixes the order as longitude, latitude whatever the EPSG axes are, hence
            // the order given to proj_coord and the swap back into LatLon.
            if (operation)
                it->second.reset(proj_normalize_for_visualization(context_.get(), operation.get()));
        }
    }
    if (!it->second)
        return std::nullopt;
    const PJ_COORD shifted = proj_trans(it->second.get(), PJ_FWD, proj_coord(position.longitude, position.latitude, 0, 0));
    // proj_trans reports failure as HUGE_VAL coordinates, which must not pass for a position.
    if (!std::isfinite(shifted.lp.lam) || !std::isfinite(shifted.lp.phi))
        return std::nullopt;
    return sheets::LatLon{shifted.lp.phi, shifted.lp.lam};
}

}  // namespace catalogue
