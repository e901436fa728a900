#pragma once
// Code page 932 (Shift_JIS as Windows has it), the one home of the conversion between the
// program's UTF-8 text and the bytes the GIS link and the dataset file carry.

#include <cstddef>
#include <string>
#include <string_view>

namespace codepage {

// UTF-8 -> CP932 bytes. A character CP932 cannot hold becomes "?", as Windows writes it;
// so does a malformed UTF-8 sequence. Half-width katakana take one byte each.
std::string Utf8ToCp932(std::string_view utf8);

// Appends Utf8ToCp932(utf8) to out; text all in ASCII, which the code page keeps as it is, is
// copied straight, without a conversion.
void AppendCp932(std::string& out, std::string_view utf8);

// CP932 bytes -> UTF-8. A byte sequence that is not CP932 becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// The bytes a file path takes where the program counts them: code page 932 here; on Windows the
// system's ANSI code page, which the file functions use. Malformed UTF-8 counts as "?".
std::size_t PathBytes(std::string_view utf8);

}  // namespace codepage
