#include "sheets/sheet_key.h"

#include "crs/crs_names.h"

#include <array>

namespace sheets {

std::string ZoneLabel(std::string_view coordinateSystem)
{
    static constexpr std::array<const char*, 19> kRoman{"I",   "II",  "III", "IV",  "V",   "VI",   "VII",
                                                       "VIII", "IX", "X",   "XI",  "XII", "XIII", "XIV",
                                                       "XV",  "XVI", "XVII", "XVIII", "XIX"};
    if (const auto zone = crs::JapanZoneNumber(coordinateSystem))
        return kRoman[static_cast<std::size_t>(*zone - 1)];
    return std::string(coordinateSystem);
}

std::string SheetKey(std::string_view coordinateSystem, int column, int row)
{
    return ZoneLabel(coordinateSystem) + "/" + std::to_string(column) + "-" + std::to_string(row);
}

std::string SegmentKey(std::string_view sheetKey, int segment)
{
    return std::string(sheetKey) + "/" + std::to_string(segment);
}

}  // namespace sheets
