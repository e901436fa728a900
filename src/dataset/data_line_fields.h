#pragma once
// The staging record every dataset line is joined from: eight fixed-width text fields.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace dataset {

class DataLineFields {
public:
    // In record order; a line may join them in another order.
    enum class Field {
        SheetColumn,
        SheetRow,
        EndPointNumber,
        Latitude,
        Longitude,
        Height,
        SegmentNumber,
        LocationCode,
    };
    static constexpr std::size_t kFieldCount = 8;

    // Width in characters (UTF-8 code points), not bytes.
    static constexpr int Width(Field field)
    {
        constexpr std::array<int, kFieldCount> widths{3, 3, 4, 11, 12, 7, 3, 3};
        return widths[static_cast<std::size_t>(field)];
    }

    DataLineFields();

    // Left-aligns the text: padded with spaces on the right, cut at the field's width.
    void Store(Field field, std::string_view text);

    // All of the field's characters, trailing spaces included; all spaces until stored.
    const std::string& Read(Field field) const { return texts_[static_cast<std::size_t>(field)]; }

private:
    std::array<std::string, kFieldCount> texts_;
};

}  // namespace dataset
