/*
 * Splits sheet keys and rectangular ranges of sheets into a zone label and positive column and row
 * numbers. Both parsers cut at the last slash and let ColumnRow take the numbers off the front of
 * what remains, then insist that nothing is left over.
 */
#include "tools/catalogue/sheet_region.h"

#include <charconv>

namespace catalogue {
namespace {

// "C-R" at the start of text, both positive; the rest of the text after it.
bool ColumnRow(std::string_view& text, int& column, int& row)
{
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, column);
    if (error != std::errc() || after == end || *after != '-')
        return false;
    auto [rest, error2] = std::from_chars(after + 1, end, row);
    if (error2 != std::errc() || column < 1 || row < 1)
        return false;
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()));
    return true;
}

}  // namespace

std::optional<SheetRegion> RegionNamed(std::string_view text)
{
    // The last slash, so a zone label may itself hold slashes but may not be empty.
    const std::size_t slash = text.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    SheetRegion region;
    region.zone = std::string(text.substr(0, slash));
    std::string_view rest = text.substr(slash + 1);
    // For "IX/1-1..20-10" this call reads 1 and 1 and leaves "..20-10"; the second reads 20 and 10
    // and must leave nothing.
    if (!ColumnRow(rest, region.firstColumn, region.firstRow) || !rest.starts_with(".."))
        return std::nullopt;
    rest.remove_prefix(2);
    if (!ColumnRow(rest, region.lastColumn, region.lastRow) || !rest.empty())
        return std::nullopt;
    // Equal corners pass: "IX/3-17..3-17" is a region of one sheet.
    if (region.lastColumn < region.firstColumn || region.lastRow < region.firstRow)
        return std::nullopt;
    return region;
}

std::optional<SheetPlace> PlaceOfKey(std::string_view key)
{
    const std::size_t slash = key.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    SheetPlace place{std::string(key.substr(0, slash)), 0, 0};
    std::string_view rest = key.substr(slash + 1);
    if (!ColumnRow(rest, place.column, place.row) || !rest.empty())
        return std::nullopt;
    return place;
}

}  // namespace catalogue
