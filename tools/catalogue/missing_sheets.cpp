#include "tools/catalogue/missing_sheets.h"

#include <algorithm>
#include <map>
#include <vector>

namespace catalogue {
namespace {

// Zones spread wider than this many sheets are looked at along rows and columns only.
constexpr long long kMostSheetsOfAZone = 4'000'000;

// The places of the zone's bounding grid, one sheet wider on every side, that the outside cannot
// reach stepping from sheet to sheet across edges without crossing a done one.
void Enclosed(const std::string& zone, const std::vector<SheetPlace>& done, std::set<SheetPlace>& missing)
{
    int west = done.front().column, east = west, south = done.front().row, north = south;
    for (const SheetPlace& place : done) {
        west = std::min(west, place.column);
        east = std::max(east, place.column);
        south = std::min(south, place.row);
        north = std::max(north, place.row);
    }
    --west, --south, ++east, ++north;
    const long long width = east - west + 1, height = north - south + 1;
    if (width * height > kMostSheetsOfAZone)
        return;
    const auto at = [&](int column, int row) { return static_cast<std::size_t>((row - south) * width + (column - west)); };
    std::vector<char> state(static_cast<std::size_t>(width * height), 0);  // 1 done, 2 reached from outside
    for (const SheetPlace& place : done)
        state[at(place.column, place.row)] = 1;
    std::vector<std::pair<int, int>> reach{{west, south}};
    state[at(west, south)] = 2;
    while (!reach.empty()) {
        const auto [column, row] = reach.back();
        reach.pop_back();
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int c = column + dc, r = row + dr;
            if (c < west || c > east || r < south || r > north || state[at(c, r)] != 0)
                continue;
            state[at(c, r)] = 2;
            reach.emplace_back(c, r);
        }
    }
    for (int row = south; row <= north; ++row)
        for (int column = west; column <= east; ++column)
            if (state[at(column, row)] == 0)
                missing.insert({zone, column, row});
}

}  // namespace

std::set<SheetPlace> MissingBetween(const std::set<SheetPlace>& done)
{
    std::set<SheetPlace> missing;
    std::map<std::string, std::vector<SheetPlace>> zones;
    for (const SheetPlace& place : done) {
        zones[place.zone].push_back(place);
        for (const auto& [dc, dr] : {std::pair{2, 0}, std::pair{0, 2}}) {
            const SheetPlace middle{place.zone, place.column + dc / 2, place.row + dr / 2};
            if (done.count({place.zone, place.column + dc, place.row + dr}) && !done.count(middle))
                missing.insert(middle);
        }
    }
    for (const auto& [zone, places] : zones)
        Enclosed(zone, places, missing);
    return missing;
}

}  // namespace catalogue
