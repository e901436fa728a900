#include "sheets/utf8_text.h"

#include <windows.h>

#include <climits>

namespace sheets {

bool IsWellFormedUtf8(std::string_view bytes)
{
    if (bytes.empty())
        return true;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    // With MB_ERR_INVALID_CHARS the conversion fails on the first ill-formed sequence rather than
    // putting U+FFFD in its place.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               0) != 0;
}

}  // namespace sheets
