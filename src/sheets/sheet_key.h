#pragma once
// The names a team knows its sheets and segments by, the same in every run and every output: a
// sheet by its coordinate system's short name and its column and row ("IX/3-17" for column 3,
// row 17 of "19座標系 I", the zone IX), a segment by its sheet's key and its number
// ("IX/3-17/3"). The keys of the sheets given together tell a sheet given twice and one missing
// between two given.

#include "dataset/sheet.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace sheets {

// "IX" for a "19座標系" zone, "UTM54" for a UTM zone, the name itself for any other.
std::string SystemKey(std::string_view coordinateSystem);
std::string SheetKey(std::string_view coordinateSystem, int column, int row);
std::string SheetKey(const dataset::Sheet& sheet);
std::string SegmentKey(std::string_view sheetKey, int number);

// A sheet not given that lies between two that are, in its row or its column.
struct MissingSheet {
    std::string key;
    std::size_t before = 0, after = 0;  // the given sheets on either side, as Add indexed them
};

class SheetKeys {
public:
    // Takes the sheet under the caller's index; the index of the sheet given before with the same
    // key, if any (the later one is then not taken).
    std::optional<std::size_t> Add(const dataset::Sheet& sheet, std::size_t index);
    // In key order.
    std::vector<MissingSheet> Missing() const;

private:
    using Place = std::tuple<std::string, int, int>;  // system key, column, row
    std::map<Place, std::size_t> given_;
};

}  // namespace sheets
