#pragma once
// The catalogue's one datum, that of the "19座標系" zones under its setting (JGD2011 unless its
// init said otherwise), and every sheet's positions carried onto it: a sheet of those zones on
// another datum (an add's --datum) through PROJ's shift between the two, any other sheet from
// its own coordinate system's datum.

#include "sheets/geodesy.h"

#include "crs/crs_names.h"
#include "crs/proj_handles.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

// "jgd2011", "jgd2000" or "tokyo"; nullopt for anything else.
std::optional<crs::JapanDatum> JapanDatumNamed(std::string_view name);

class CatalogueDatum {
public:
    explicit CatalogueDatum(crs::JapanDatum datum);

    // Null, with the reason, when PROJ cannot make it.
    const sheets::Datum* Common(std::string& error);

    // How a sheet's positions go onto the common datum.
    struct Placing {
        const sheets::Datum* own = nullptr;  // the sheet's datum, measuring its lengths
        std::string error;                   // why there is none
    };
    Placing Place(std::string_view coordinateSystem, crs::JapanDatum sheetDatum);
    // A position of a sheet placed by Place with the same arguments; nullopt when PROJ cannot.
    std::optional<sheets::LatLon> Onto(std::string_view coordinateSystem, crs::JapanDatum sheetDatum, sheets::LatLon position);

private:
    sheets::Geodesy& GeodesyOf(crs::JapanDatum datum);
    bool Shifted(std::string_view coordinateSystem, crs::JapanDatum sheetDatum) const;

    crs::JapanDatum datum_;
    std::map<crs::JapanDatum, sheets::Geodesy> geodesies_;
    crs::ProjContextPtr context_;
    std::map<crs::JapanDatum, crs::ProjObjectPtr> shifts_;  // from each other datum onto the common one
};

}  // namespace catalogue
