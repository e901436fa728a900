/*
 * Judges and reads the text of the sheet number and elevation boxes, with no state of its own.
 * Each box has rules for a key, for an input method's commit and for a whole pasted text; the
 * commit rules are built on the key rules. Acceptance looks only at characters, so an accepted
 * text may still be out of range, which SheetNumber and ElevationRangeOf decide afterwards.
 */
#include "capture/entry_rules.h"

#include "gislink/command_text.h"

#include <algorithm>

namespace capture {
namespace {

bool IsAsciiDigit(char32_t key) { return key >= U'0' && key <= U'9'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters, not bytes: a pasted text may hold any.
std::size_t CharacterCount(std::string_view utf8)
{
    // UTF-8 continuation bytes start with the bits 10, so counting the other bytes counts
    // characters: "座標" is six bytes but two characters.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool SheetNumberKeyAccepted(char32_t key) { return key == kBackspace || IsAsciiDigit(key); }

bool SheetNumberCommitAccepted(std::u32string_view committed)
{
    return std::all_of(committed.begin(), committed.end(), SheetNumberKeyAccepted);
}

bool SheetNumberTextAccepted(std::string_view text)
{
    return text.find_first_not_of("0123456789 \t+-.eE") == std::string_view::npos;
}

std::optional<std::int16_t> SheetNumber(std::string_view text)
{
    std::string withoutBlanks;
    std::copy_if(text.begin(), text.end(), std::back_inserter(withoutBlanks), [](char c) { return c != ' ' && c != '\t'; });
    // "1 2.5" becomes "12.5" and rounds to 12. The range is checked on the 32-bit value, before
    // narrowing could change it.
    const std::int32_t rounded = gislink::RoundToInt32(gislink::NumericValue(withoutBlanks));
    if (rounded < kLowestSheetNumber || rounded > kHighestSheetNumber)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

bool ElevationKeyAccepted(char32_t key, std::string_view text)
{
    if (key == kBackspace || IsAsciiDigit(key))
        return true;
    // Position is not judged: "-" is accepted after "5", and ElevationValue then reads "5-" as 5.
    if (key == U'-' || key == U'.')
        return text.find(static_cast<char>(key)) == std::string_view::npos;
    return false;
}

bool ElevationCommitAccepted(std::u32string_view committed, std::string_view text)
{
    // Each key is judged against the text grown so far, so committing "1.2.3" into an empty box
    // fails at the second point.
    std::string grown(text);
    for (const char32_t key : committed) {
        if (!ElevationKeyAccepted(key, grown))
            return false;
        // Accepted keys are ASCII; Backspace is never committed as text.
        if (key != kBackspace)
            grown += static_cast<char>(key);
    }
    return true;
}

bool ElevationTextAccepted(std::string_view text)
{
    return text.find_first_not_of("0123456789-.") == std::string_view::npos &&
           std::count(text.begin(), text.end(), '-') <= 1 && std::count(text.begin(), text.end(), '.') <= 1;
}

double ElevationValue(std::string_view text)
{
    // Finds where the plain number ends, so that NumericValue never sees the rest: "12-3" is read
    // as 12, "1e5" as 1.
    std::size_t end = 0;
    if (end < text.size() && text[end] == '-')
        ++end;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
    }
    return gislink::NumericValue(text.substr(0, end));
}

ElevationRange ElevationRangeOf(double value)
{
    if (value > kHighestElevation)
        return ElevationRange::TooLarge;
    if (value < kLowestElevation)
        return ElevationRange::TooSmall;
    return ElevationRange::Within;
}

std::optional<std::string> CutToTwoDecimals(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || CharacterCount(text.substr(point + 1)) <= 2)
        return std::nullopt;
    // The point and its two characters are ASCII or not; walk characters, not bytes.
    std::size_t end = point + 1;
    // Cuts without rounding: in "12.345" the point is at 2, end moves from 3 to 5, and "12.34"
    // remains.
    for (int kept = 0; kept < 2; ++kept) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace capture
