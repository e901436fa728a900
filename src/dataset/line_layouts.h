#pragma once
// The layouts of the dataset's lines, the one description both the writer and the reader follow:
// which fields a line joins in which order, the number pattern of each field, the section
// headers of the file in order and the form of its count lines.

#include "dataset/data_line_fields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dataset {

using Field = DataLineFields::Field;

// The number pattern a field's value is formatted with (number_text.h).
constexpr std::string_view PatternOf(Field field)
{
    switch (field) {
    case Field::SheetColumn:
    case Field::SheetRow:
    case Field::SegmentNumber: return "@@@";
    case Field::EndPointNumber: return "@@@@";
    case Field::Latitude: return "@@.00000000";
    case Field::Longitude: return "@@@.00000000";
    case Field::Height: return "Fixed";
    case Field::LocationCode: return "@@";
    }
    return "Fixed";
}

constexpr bool IsIntegerField(Field field) { return PatternOf(field).find_first_not_of('@') == std::string_view::npos; }

// The value of a field when its text is exactly what the writer stores for that value: the
// text parsed, formatted by the field's pattern, stored into `record` (a staging record the
// caller keeps) and compared. The rule every field is held to; number_text.h's PlainFieldNumber
// reads the plain texts it accepts without formatting them again.
std::optional<double> StoredFieldValue(Field field, std::string_view text, DataLineFields& record);

struct FieldSlot {
    Field field;
    bool blank = false;  // stored empty: all spaces, whatever the value
};

// A line is its slots' fields, each whole, separated by single spaces, then the tail.
struct LineLayout {
    std::string_view kind;  // what the line is, with its article, for messages
    std::span<const FieldSlot> slots;
    std::string_view tail;

    // Length in characters.
    constexpr int Length() const
    {
        int length = static_cast<int>(slots.size()) - 1 + static_cast<int>(tail.size());
        for (const FieldSlot& slot : slots)
            length += DataLineFields::Width(slot.field);
        return length;
    }

    // 1-based column of the slot's first character.
    constexpr int Column(std::size_t slot) const
    {
        int column = 1;
        for (std::size_t i = 0; i < slot; ++i)
            column += DataLineFields::Width(slots[i].field) + 1;
        return column;
    }
};

inline constexpr FieldSlot kCornerSlots[] = {{Field::Longitude}, {Field::Latitude}, {Field::Height}};
inline constexpr FieldSlot kEndPointSlots[] = {{Field::EndPointNumber}, {Field::Longitude},
                                               {Field::Latitude},       {Field::Height},
                                               {Field::SegmentNumber, true}, {Field::LocationCode}};
inline constexpr FieldSlot kSegmentSlots[] = {{Field::SheetColumn},  {Field::SheetRow},     {Field::EndPointNumber},
                                              {Field::SegmentNumber}, {Field::LocationCode}, {Field::Longitude},
                                              {Field::Latitude},      {Field::Height}};

inline constexpr LineLayout kCornerLine{"a corner line", kCornerSlots, ""};
inline constexpr LineLayout kEndPointLine{"an end point line", kEndPointSlots, ""};
inline constexpr LineLayout kSegmentLine{"a segment line", kSegmentSlots, " 0"};

static_assert(kCornerLine.Length() == 32 && kEndPointLine.Length() == 45 && kSegmentLine.Length() == 55);

// One value per field of the record, by Field; slots read only their own.
using FieldValues = std::array<double, DataLineFields::kFieldCount>;

constexpr double& ValueOf(FieldValues& values, Field field) { return values[static_cast<std::size_t>(field)]; }
constexpr double ValueOf(const FieldValues& values, Field field) { return values[static_cast<std::size_t>(field)]; }

// The line of the layout with the values: each formatted by its field's pattern, stored into its
// field (which pads and cuts it) and joined whole.
std::string ComposeLine(const LineLayout& layout, const FieldValues& values);

// The file's literal lines and section headers.
namespace section {
inline constexpr std::string_view kComment = "[Comment]";
inline constexpr std::string_view kFormatName = "[Data Format Name]";
inline constexpr std::string_view kFormat = "plain format V.2";
inline constexpr std::string_view kCoordinateSystem = "[Coordinate System]";
inline constexpr std::string_view kMapNumber = "[Map Number]";
inline constexpr std::string_view kReference = "[Reference Coordinates]";
inline constexpr std::string_view kReferenceValue = "0.0 0.0";
inline constexpr std::string_view kCorners = "[Vertices of the Map]";
inline constexpr std::string_view kEndPointCount = "[Number of End Points]";
inline constexpr std::string_view kEndPoints = "[Data of End Points]";
inline constexpr std::string_view kSegmentCount = "[Number of River Segments]";
inline constexpr std::string_view kData = "[Data]";
}  // namespace section

inline constexpr std::size_t kCornerCount = 4;

// A number of a count line and of the map number line: the sign position (a space, or '-'),
// the digits, a space.
std::string CountText(int value);

}  // namespace dataset
