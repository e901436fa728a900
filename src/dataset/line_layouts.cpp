/*
 * Turns values into dataset lines and field texts back into values, both through FormatNumber and
 * the record's Store and Read, so reading and writing can't drift apart.
 */
#include "dataset/line_layouts.h"

#include "dataset/number_text.h"

#include <charconv>
#include <system_error>

namespace dataset {

std::optional<double> StoredFieldValue(Field field, std::string_view text, DataLineFields& record)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string_view number = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    const char* end = number.data() + number.size();
    double value = 0;
    if (IsIntegerField(field)) {
        int integer = 0;
        const auto [ptr, error] = std::from_chars(number.data(), end, integer);
        // The whole number must be used up: "1.5" in an integer field stops at the period and is
        // refused.
        if (error != std::errc() || ptr != end)
            return std::nullopt;
        value = integer;
    } else {
        const auto [ptr, error] = std::from_chars(number.data(), end, value);
        if (error != std::errc() || ptr != end)
            return std::nullopt;
    }
    // Parsing alone is too lenient: "007" parses as 7 but is stored without its zeros, so the
    // comparison refuses it. Overwrites this field in the caller's record.
    record.Store(field, FormatNumber(value, PatternOf(field)));
    if (record.Read(field) != text)
        return std::nullopt;
    return value;
}

std::string ComposeLine(const LineLayout& layout, const FieldValues& values)
{
    DataLineFields record;
    std::string line;
    for (const FieldSlot& slot : layout.slots) {
        record.Store(slot.field, slot.blank ? std::string() : FormatNumber(ValueOf(values, slot.field), PatternOf(slot.field)));
        if (!line.empty())
            line += ' ';
        line += record.Read(slot.field);
    }
    return line + std::string(layout.tail);
}

// 12 gives " 12 " and -3 gives "-3 ".
std::string CountText(int value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

}  // namespace dataset
