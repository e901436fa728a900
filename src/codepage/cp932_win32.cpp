#include "codepage/cp932.h"

#include "codepage/win32_conversion.h"

#include <string>

namespace codepage {
namespace {

constexpr UINT kCp932 = 932;

}  // namespace

std::string Utf8ToCp932(std::string_view utf8)
{
    // A character outside the BMP is one "?", as for any other the code page lacks, not one
    // for each half of its surrogate pair. Malformed UTF-8 arrives here as U+FFFD.
    std::wstring wide = WideFromBytes(CP_UTF8, utf8);
    // The minus sign takes the byte of the full-width hyphen-minus, as Windows' best-fit table
    // has it; not every implementation of the code page functions carries that entry.
    for (wchar_t& unit : wide)
        if (unit == L'\u2212')
            unit = L'\uFF0D';
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
        if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1])) {
            out += BytesFromWide(kCp932, std::wstring_view(wide).substr(from, i - from)) + "?";
            from = ++i + 1;
        }
    }
    return out + BytesFromWide(kCp932, std::wstring_view(wide).substr(from));
}

std::string Cp932ToUtf8(std::string_view cp932)
{
    // Character by character, so that a sequence that is not CP932 (a lead byte cut off at the
    // end of a reply, say) becomes U+FFFD as on Linux, not the code page's default character.
    std::wstring wide;
    for (size_t i = 0; i < cp932.size();) {
        const size_t length = IsDBCSLeadByteEx(kCp932, static_cast<BYTE>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
        wchar_t unit = 0;
        if (MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, cp932.data() + i, static_cast<int>(length), &unit, 1) == 1)
            wide += unit;
        else
            wide += L'\uFFFD';
        i += length;
    }
    return BytesFromWide(CP_UTF8, wide);
}

std::size_t PathBytes(std::string_view utf8) { return BytesFromWide(CP_ACP, WideFromBytes(CP_UTF8, utf8)).size(); }

}  // namespace codepage
