/*
 * Builds the text keys of sheets and segments, and keeps the places of the sheets given to find
 * repeats and gaps. All keys go through SystemKey, so two spellings of a system that shorten alike
 * name the same sheet. The map holds places as numbers rather than as key text, which lets Missing
 * step to a neighbour by arithmetic.
 */
#include "sheets/sheet_key.h"

#include "crs/crs_names.h"

#include <array>

namespace sheets {
namespace {

// Takes the largest value that still fits, over and over. With 9 and 4 as entries of their own, 14
// gives X, then IV. Zero gives an empty text.
std::string Roman(int number)
{
    static constexpr std::array<std::pair<int, const char*>, 5> kDigits{
        {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}}};
    std::string text;
    for (const auto& [value, digits] : kDigits)
        for (; number >= value; number -= value)
            text += digits;
    return text;
}

std::string KeyOf(const std::string& system, int column, int row)
{
    return system + "/" + std::to_string(column) + "-" + std::to_string(row);
}

}  // namespace

std::string SystemKey(std::string_view coordinateSystem)
{
    if (const auto zone = crs::JapanZone(coordinateSystem))
        return Roman(*zone);
    // Six characters leave two for the zone, and a padding blank is dropped: "UTM 54" gives UTM54,
    // "UTM  4" gives UTM4.
    if (coordinateSystem.starts_with("UTM ") && coordinateSystem.size() == 6)
        return "UTM" + std::string(coordinateSystem.substr(coordinateSystem[4] == ' ' ? 5 : 4));
    return std::string(coordinateSystem);
}

std::string SheetKey(std::string_view coordinateSystem, int column, int row)
{
    return KeyOf(SystemKey(coordinateSystem), column, row);
}

std::string SheetKey(const dataset::Sheet& sheet) { return SheetKey(sheet.coordinateSystem, sheet.column, sheet.row); }

std::string SegmentKey(std::string_view sheetKey, int number) { return std::string(sheetKey) + "/" + std::to_string(number); }

std::optional<std::size_t> SheetKeys::Add(const dataset::Sheet& sheet, std::size_t index)
{
    // try_emplace leaves an existing entry alone, so the first index stays.
    const auto [it, added] = given_.try_emplace({SystemKey(sheet.coordinateSystem), sheet.column, sheet.row}, index);
    return added ? std::nullopt : std::optional(it->second);
}

std::vector<MissingSheet> SheetKeys::Missing() const
{
    std::map<Place, MissingSheet> missing;
    for (const auto& [place, index] : given_) {
        const auto& [system, column, row] = place;
        // Looking only towards higher columns and rows meets each pair once. Only gaps of one
        // sheet count: columns 3 and 5 show 4 missing, 3 and 6 show nothing.
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
            const Place between{system, column + dc, row + dr};
            const auto beyond = given_.find({system, column + 2 * dc, row + 2 * dr});
            // A gap both in a row and in a column is listed once, with the pair found first.
            if (beyond != given_.end() && !given_.contains(between))
                missing.try_emplace(between, MissingSheet{KeyOf(system, column + dc, row + dr), index, beyond->second});
        }
    }
    std::vector<MissingSheet> found;
    for (auto& [place, sheet] : missing)
        found.push_back(std::move(sheet));
    return found;
}

}  // namespace sheets
