#pragma once
// The number texts stored into the fields of a dataset line.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace dataset {

// Formats the value with one of the patterns of the dataset lines:
//   "@@", "@@@", "@@@@"            the value rounded to the nearest integer (halves away from zero),
//                                  right-aligned in 2, 3 or 4 characters; longer numbers whole.
//   "@@.00000000", "@@@.00000000"  the sign and integer digits right-aligned in 2 or 3 characters,
//                                  a period and the first eight decimals, cut, of the value's
//                                  shortest form of at most 15 significant digits; never an exponent.
//   "Fixed"                        at least one integer digit, a period and two decimals, rounded
//                                  halves away from zero on that 15-digit form; no "-0.00".
// A non-finite value is written "inf", "-inf" or "nan" whatever the pattern.
// Throws std::invalid_argument for any other pattern: callers pass only these literals.
std::string FormatNumber(double value, std::string_view pattern);

// Where a pattern puts a number's parts.
struct NumberPlaces {
    int decimals = 0;  // after the period
    int aligned = 0;   // the sign and integer digits right-aligned in this many characters; 0: from the first
};

// The places of one of FormatNumber's patterns; nothing for any other.
constexpr std::optional<NumberPlaces> PlacesOf(std::string_view pattern)
{
    if (pattern == "@@" || pattern == "@@@" || pattern == "@@@@")
        return NumberPlaces{0, static_cast<int>(pattern.size())};
    if (pattern == "@@.00000000" || pattern == "@@@.00000000")
        return NumberPlaces{8, static_cast<int>(pattern.find('.'))};
    if (pattern == "Fixed")
        return NumberPlaces{2, 0};
    return std::nullopt;
}

// The value whose text, formatted with the pattern and padded with spaces on the right to `width`
// characters (as a dataset field stores it), is exactly `text`: read from the digits alone, for
// texts in the plain form that pattern gives a number of at most 15 significant digits that fits
// its field. Nothing for any other text, which may still be a value's text (a non-finite value, a
// number cut at its field's width): the caller then formats the parsed value and compares.
std::optional<double> PlainFieldNumber(std::string_view text, std::string_view pattern, int width);

// Why the digits suffice: a decimal N of at most 15 significant digits read into a double v lies
// within half a binary unit of v, far less than half a step of the 15-digit grid N lies on, so
// the 15-digit form the formatter starts from gives back N's own digits; no rounding or cutting
// then changes them, and the text is N's digits where the pattern puts them. The value is the
// digits as an integer (exact below 2^53) over a power of ten, one correctly rounded division:
// the double nearest N, as reading the text gives. Inline, for the reader's loop over every field.
[[gnu::always_inline]] inline std::optional<double> PlainFieldNumber(std::string_view text, NumberPlaces places, int width)
{
    constexpr int kSignificantDigits = 15;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (width < 0 || text.size() != static_cast<std::size_t>(width))
        return std::nullopt;
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size && text[at] == ' ')
        ++at;
    const std::size_t lead = at;
    const bool negative = at < size && text[at] == '-';
    if (negative)
        ++at;
    const std::size_t digitsFrom = at;
    const auto mostIntegerDigits = static_cast<std::size_t>(places.decimals == 0 ? 9 : kSignificantDigits - places.decimals);
    unsigned long long digits = 0;
    while (at < size && isDigit(text[at]) && at - digitsFrom < mostIntegerDigits)
        digits = digits * 10 + static_cast<unsigned>(text[at++] - '0');
    const std::size_t integerDigits = at - digitsFrom;
    if (integerDigits == 0 || (integerDigits > 1 && text[digitsFrom] == '0'))
        return std::nullopt;
    if (places.decimals > 0) {
        if (at >= size || text[at] != '.')
            return std::nullopt;
        ++at;
        if (places.decimals == 8 && std::endian::native == std::endian::little && at + 8 <= size) {
            // Eight decimals at once: each byte a digit, then the bytes' digits as one number.
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, 8);
            constexpr std::uint64_t zeros = 0x3030303030303030u, highBits = 0x8080808080808080u;
            if ((((word + 0x4646464646464646u) | (word - zeros)) & highBits) != 0)
                return std::nullopt;
            word -= zeros;
            word = word * 10 + (word >> 8);
            word = (((word & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
                    (((word >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >> 32;
            digits = digits * 100000000u + word;
            at += 8;
        } else {
            for (int k = 0; k < places.decimals; ++k, ++at) {
                if (at >= size || !isDigit(text[at]))
                    return std::nullopt;
                digits = digits * 10 + static_cast<unsigned>(text[at] - '0');
            }
        }
    }
    while (at < size && text[at] == ' ')
        ++at;
    if (at != size || (negative && digits == 0))  // zero is written without a sign
        return std::nullopt;
    // Right-aligned: spaces before as many as the aligned width leaves; a longer number, and a
    // left-aligned one, from the first character.
    const std::size_t signAndInteger = (negative ? 1 : 0) + integerDigits;
    const auto aligned = static_cast<std::size_t>(places.aligned);
    if (lead != (signAndInteger < aligned ? aligned - signAndInteger : 0))
        return std::nullopt;
    double value = static_cast<double>(digits);
    if (places.decimals == 8)
        value /= 1e8;
    else if (places.decimals == 2)
        value /= 1e2;
    else if (places.decimals != 0)
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace dataset
