#pragma once
// The coordinate system a sheet says it is drawn in (a GeoTIFF's own), against the systems the
// client converts its positions in: a position clicked on such a sheet is in the sheet's system,
// so converting it as another one gives wrong latitudes and longitudes. Each system that
// differs is told of once for the sheet.

#include "crs/crs_names.h"
#include "crs/proj_handles.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sis {

class SheetCrsWatch {
public:
    SheetCrsWatch();
    ~SheetCrsWatch();
    SheetCrsWatch(const SheetCrsWatch&) = delete;
    SheetCrsWatch& operator=(const SheetCrsWatch&) = delete;

    // The sheet's system as WKT, and what to call it; an empty WKT: the sheet says none (or
    // there is no sheet), and nothing is told.
    void SetSheetCrs(const std::string& name, const std::string& wkt);

    // What to tell the user the first time positions are converted as `system` while the sheet
    // says another; nullopt when they agree, the sheet says none, or it was told already.
    std::optional<std::string> Mismatch(std::string_view system, const crs::ConversionSettings& settings);

private:
    pj_ctx* Context();

    crs::ProjContextPtr context_;
    crs::ProjObjectPtr sheet_;
    std::string name_;
    bool geographic_ = false;
    // The definitions compared with this sheet's already, agreeing or told of.
    std::set<std::string> judged_;
};

}  // namespace sis
