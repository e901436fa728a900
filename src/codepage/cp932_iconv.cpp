#include "codepage/cp932.h"

#include <cerrno>
#include <iconv.h>

#include <stdexcept>
#include <string>

namespace codepage {
namespace {

// glibc's CP932 is the Windows table, best-fit mappings included (U+00A5 -> 0x5C, U+2212 ->
// 0x817C), with the control codes left as they are.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no converter from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of input; `skip` tells how many input bytes an inconvertible sequence at the
    // given place spans and `replacement` what stands for it in the output.
    template <class Skip>
    std::string Convert(std::string_view input, std::string_view replacement, const Skip& skip) const
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buffer[4096];
        auto* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (result != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            // EILSEQ: not convertible here; EINVAL: cut short at the end.
            const size_t bad = errno == EINVAL ? inLeft : std::min(inLeft, skip(std::string_view(in, inLeft)));
            out += replacement;
            in += bad;
            inLeft -= bad;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// The length of the UTF-8 sequence at the start of text, 1 for a byte that starts none.
size_t Utf8SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    if (length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8)
{
    // Windows writes "?" for what the code page lacks.
    thread_local const Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, "?", Utf8SequenceLength);
}

std::string Cp932ToUtf8(std::string_view cp932)
{
    thread_local const Converter converter("UTF-8", "CP932");
    return converter.Convert(cp932, "\uFFFD", [](std::string_view) { return size_t{1}; });
}

std::size_t PathBytes(std::string_view utf8) { return Utf8ToCp932(utf8).size(); }

}  // namespace codepage
