#include "codepage/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace codepage {
namespace {

// ICU's Windows-compatible table for code page 932 (0x5C is the backslash, 0x7E the tilde,
// NEC and IBM extensions included).
constexpr const char* kConverterName = "ibm-943_P15A-2003";

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(kConverterName, &status));
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("cannot open the code page 932 converter: ") + u_errorName(status));
    // Windows writes "?" for what the code page lacks; ICU's own substitute for this table is 0xFCFC.
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    return converter;
}

// A converter is stateful and not thread-safe; one per thread keeps the calls cheap.
UConverter& ThreadConverter()
{
    thread_local Converter converter = OpenConverter();
    ucnv_reset(converter.get());
    return *converter;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // Malformed UTF-8 reads as U+FFFD, which CP932 lacks and so writes as "?".
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> wide(utf8.size() + 1);
    int32_t wideLength = 0;
    u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &wideLength, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("UTF-8 decoding failed: ") + u_errorName(status));

    UConverter& converter = ThreadConverter();
    std::string bytes(static_cast<size_t>(wideLength) * 2 + 1, '\0');
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(&converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                                           wide.data(), wideLength, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("code page 932 encoding failed: ") + u_errorName(status));
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::string Cp932ToUtf8(std::string_view cp932)
{
    if (cp932.empty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    UConverter& converter = ThreadConverter();
    std::vector<UChar> wide(cp932.size() + 1);
    const int32_t wideLength = ucnv_toUChars(&converter, wide.data(), static_cast<int32_t>(wide.size()),
                                             cp932.data(), static_cast<int32_t>(cp932.size()), &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("code page 932 decoding failed: ") + u_errorName(status));

    std::string utf8(static_cast<size_t>(wideLength) * 3 + 1, '\0');
    status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length, wide.data(), wideLength, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("UTF-8 encoding failed: ") + u_errorName(status));
    utf8.resize(static_cast<size_t>(length));
    return utf8;
}

}  // namespace codepage
