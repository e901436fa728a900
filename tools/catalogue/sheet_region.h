#pragma once
// The sheets a team means to do, as init's --sheets gives them: "IX/1-1..20-10" is columns 1 to
// 20 and rows 1 to 10 of zone IX (the key's zone label, then the lower and the upper corner).

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

struct SheetRegion {
    std::string zone;
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

// nullopt for a text not of that form, or an upper corner below the lower one.
std::optional<SheetRegion> RegionNamed(std::string_view text);

// A sheet's place from its key ("IX/3-17"); nullopt for a key not of that form.
struct SheetPlace {
    std::string zone;
    int column = 0, row = 0;
    auto operator<=>(const SheetPlace&) const = default;
};
std::optional<SheetPlace> PlaceOfKey(std::string_view key);

}  // namespace catalogue
