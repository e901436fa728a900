/*
 * Writes field values as a fixed-width line and numbers in the count form; the reader uses the
 * same CountText to check what it parsed.
 */
#include "dataset/line_layouts.h"

#include "dataset/number_text.h"

namespace dataset {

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

// 12 gives " 12 " and -3 gives "-3 ", so the digits start at column 2 either way.
std::string CountText(int value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

}  // namespace dataset
