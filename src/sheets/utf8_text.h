#pragma once
// Whether bytes are well-formed UTF-8, by the system's own decoder: ICU's on Linux, the code page
// functions' on Windows. Both refuse the same sequences (overlong forms, surrogates, code points
// past U+10FFFF, a sequence cut short); tests/sheets/utf8_text_test.cpp holds them to one table.

#include <string_view>

namespace sheets {

bool IsWellFormedUtf8(std::string_view bytes);

}  // namespace sheets
