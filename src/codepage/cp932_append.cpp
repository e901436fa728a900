#include "codepage/cp932.h"

#include <cstdint>
#include <cstring>

namespace codepage {
namespace {

// Eight bytes at a time: most of what is appended (dataset lines) is long runs of ASCII.
bool IsAscii(std::string_view text)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]);
    return (high & kHighBits) == 0;
}

}  // namespace

void AppendCp932(std::string& out, std::string_view utf8)
{
    if (IsAscii(utf8))
        out.append(utf8);
    else
        out.append(Utf8ToCp932(utf8));
}

}  // namespace codepage
