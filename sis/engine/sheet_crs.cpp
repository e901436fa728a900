#include "sis/engine/sheet_crs.h"

#include <proj.h>

namespace sis {
namespace {

using crs::ProjObjectPtr;

// The system with easting (or longitude) first, whatever axis order its definition declares:
// the map's axes are that way round for every system here.
ProjObjectPtr Normalised(PJ_CONTEXT* context, ProjObjectPtr crs)
{
    if (!crs)
        return nullptr;
    ProjObjectPtr normalised(proj_normalize_for_visualization(context, crs.get()));
    return normalised ? std::move(normalised) : std::move(crs);
}

}  // namespace

SheetCrsWatch::SheetCrsWatch() = default;

SheetCrsWatch::~SheetCrsWatch() = default;

PJ_CONTEXT* SheetCrsWatch::Context()
{
    // Made for the first sheet that names a system: making it loads PROJ, which a start-up and
    // a sheet naming none do without.
    if (!context_)
        context_ = crs::MakeQuietContext();
    return context_.get();
}

void SheetCrsWatch::SetSheetCrs(const std::string& name, const std::string& wkt)
{
    judged_.clear();
    name_ = name;
    sheet_ = wkt.empty() ? nullptr : Normalised(Context(), ProjObjectPtr(proj_create(Context(), wkt.c_str())));
    const PJ_TYPE type = sheet_ ? proj_get_type(sheet_.get()) : PJ_TYPE_UNKNOWN;
    geographic_ = type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
}

std::optional<std::string> SheetCrsWatch::Mismatch(std::string_view system, const crs::ConversionSettings& settings)
{
    // Asked at every conversion: a sheet that names no system costs nothing, and each system is
    // compared with the sheet's once.
    if (!sheet_)
        return std::nullopt;
    const auto asked = crs::CrsForName(system, settings);
    if (!asked)
        return std::nullopt;  // a name that stands for no system is reported by the conversion
    const std::string key = asked->identity ? std::string("identity") : asked->proj;
    if (!judged_.insert(key).second)
        return std::nullopt;
    std::string named;
    if (asked->identity) {
        // The map's axes taken as longitude and latitude: right for a sheet in degrees.
        if (geographic_)
            return std::nullopt;
        named = "the map's axes taken as longitude and latitude";
    } else {
        const ProjObjectPtr other = Normalised(Context(), ProjObjectPtr(proj_create(Context(), asked->proj.c_str())));
        if (other && proj_is_equivalent_to_with_ctx(Context(), sheet_.get(), other.get(),
                                                    PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS))
            return std::nullopt;
        const char* otherName = other ? proj_get_name(other.get()) : nullptr;
        named = otherName ? otherName : asked->proj;
    }
    return "the scan is drawn in " + name_ + ", but positions are converted as \"" + std::string(system) + "\" (" + named +
           "), as the program asks: their latitudes and longitudes are wrong unless the program's coordinate system is "
           "changed to the scan's";
}

}  // namespace sis
