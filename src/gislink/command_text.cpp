/*
 * Writes numbers for command texts and reads them from reply texts, independent of the locale. For
 * a double, StrForm gets the digits and the decimal exponent apart and lets PlainForm or
 * ExponentForm put them together. In the other direction NumericValue marks out the leading number
 * itself before converting it, and the position parsers call it once per field. Malformed text is
 * no error: it gives 0 or the number it begins with.
 */
#include "gislink/command_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace gislink {
namespace {

// Decimal exponents outside [kLowestPlainExponent, kHighestPlainExponent] use the exponent form.
constexpr int kSignificantDigits = 15;
constexpr int kLowestPlainExponent = -5;
constexpr int kHighestPlainExponent = kSignificantDigits - 1;

std::string SignPrefix(bool negative) { return negative ? "-" : " "; }

// "1.2345E+15" style, as the Str form writes it: at least two exponent digits.
std::string ExponentForm(const std::string& digits, int exponent)
{
    // Digits "15" with exponent -6 become "1.5E-06"; a single digit gets no point, so "1" with 20
    // becomes "1E+20".
    std::string out(1, digits[0]);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2)
        out += '0';
    return out + magnitude;
}

// The exponent is the decimal place of the first digit, and digits must not be empty. "125" gives
// ".0125" for exponent -2, "12.5" for 1 and "12500" for 4.
std::string PlainForm(const std::string& digits, int exponent)
{
    if (exponent < 0)  // no zero before the point
        return "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const auto integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits)
        return digits + std::string(integerDigits - digits.size(), '0');
    return digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

template <class Int>
Int RoundSaturating(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    // The limits are tested before the cast, because casting a double outside the integer's range
    // is undefined. For 16 bits, 40000 gives 32767, while 2.5 gives 2 and 3.5 gives 4.
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(rounded);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string StrForm(std::int16_t value) { return StrForm(static_cast<std::int32_t>(value)); }

std::string StrForm(std::int32_t value)
{
    // Widened to 64 bits before negating, since the lowest 32-bit value has no positive
    // counterpart in its own type.
    const auto magnitude = static_cast<std::uint32_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
    return SignPrefix(value < 0) + std::to_string(magnitude);
}

std::string StrForm(double value)
{
    if (!std::isfinite(value))
        return SignPrefix(std::signbit(value) && !std::isnan(value)) + (std::isnan(value) ? "NaN" : "Inf");
    // Zero must leave here: stripping its trailing zeros further down would leave no digits at
    // all.
    if (value == 0)
        return " 0";  // negative zero too

    // 15 significant digits, rounded, with the decimal exponent: "d.dddddddddddddde±x".
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, kSignificantDigits - 1);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    // Joins the digits around the point: 1234.5 arrives as "1.23450000000000e+03" and ends as
    // digits "12345" with exponent 3, written " 1234.5". The exponent is read after rounding, so a
    // value that rounds up to 1E+15 takes the exponent form.
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    digits.erase(digits.find_last_not_of('0') + 1);

    const bool plain = exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent;
    return SignPrefix(value < 0) + (plain ? PlainForm(digits, exponent) : ExponentForm(digits, exponent));
}

double NumericValue(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    bool period = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            ++digits;
        else if (text[i] == '.' && !period)
            period = true;
        else
            break;
    }
    // A sign or a period alone is not a number, and an exponent without digits before it is not
    // looked at.
    if (digits == 0)
        return 0;
    size_t end = i;
    // An exponent counts only when digits follow it: "5e" is 5.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            end = j;
        }
    }

    // from_chars is locale-free but takes no leading "+".
    std::string number(text.substr(start, end - start));
    if (number[0] == '+')
        number.erase(0, 1);
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero: strtod's answer, without its locale.
        const bool negative = number[0] == '-';
        const auto ePos = number.find_first_of("eE");
        const bool tiny = ePos != std::string::npos && number[ePos + 1] == '-';
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

std::int32_t RoundToInt32(double value) { return RoundSaturating<std::int32_t>(value); }
std::int16_t RoundToInt16(double value) { return RoundSaturating<std::int16_t>(value); }

namespace {

// Reads `count` comma-separated numbers into values; the last takes all that remains.
void ParseCommaSeparated(double* values, int count, std::string_view text)
{
    // Cleared first because the loop below may return early, and the callers pass uninitialised
    // arrays.
    for (int k = 0; k < count; ++k)
        values[k] = 0;
    // Each value but the last needs a comma after it to be read. With three wanted, "1,2" gives 1,
    // 0, 0 and "1,2,3,4" gives 1, 2, 3, since NumericValue stops at the comma in the remaining
    // "3,4".
    for (int k = 0; k < count - 1; ++k) {
        const auto comma = text.find(',');
        if (comma == std::string_view::npos)
            return;
        values[k] = NumericValue(text.substr(0, comma));
        text.remove_prefix(comma + 1);
        if (k == count - 2)
            values[count - 1] = NumericValue(text);
    }
}

}  // namespace

void ParseTriple(double& x, double& y, double& z, std::string_view text)
{
    double values[3];
    ParseCommaSeparated(values, 3, text);
    x = values[0];
    y = values[1];
    z = values[2];
}

void ParseSextuple(double (&values)[6], std::string_view text) { ParseCommaSeparated(values, 6, text); }

}  // namespace gislink
