/*
 * Decodes the bytes one code point at a time and stops at the first ill-formed sequence; empty
 * input passes.
 */
#include "sheets/utf8_text.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <limits>

namespace sheets {

bool IsWellFormedUtf8(std::string_view bytes)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    const auto length = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // Moves i forward itself and sets c negative on an error.
        U8_NEXT(bytes.data(), i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

}  // namespace sheets
