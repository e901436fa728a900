/*
 * Keeps each field at exactly its width in characters, from construction on, by passing every text
 * through one pad-or-cut step.
 */
#include "dataset/data_line_fields.h"

namespace dataset {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first `width` characters of the text, padded with spaces to that many.
std::string FitToWidth(std::string_view text, int width)
{
    std::string fitted;
    int characters = 0;
    for (char byte : text) {
        // The width is tested only where a new character starts, so the continuation bytes of the
        // last one that fits are still copied and no character is split.
        if (!IsContinuationByte(byte)) {
            if (characters == width)
                break;
            ++characters;
        }
        fitted += byte;
    }
    // The count never exceeds the width, so the pad is never negative: "12" in width 3 gets one
    // space.
    fitted.append(static_cast<std::size_t>(width - characters), ' ');
    return fitted;
}

}  // namespace

DataLineFields::DataLineFields()
{
    for (std::size_t i = 0; i < kFieldCount; ++i)
        Store(static_cast<Field>(i), {});
}

void DataLineFields::Store(Field field, std::string_view text)
{
    texts_[static_cast<std::size_t>(field)] = FitToWidth(text, Width(field));
}

}  // namespace dataset
