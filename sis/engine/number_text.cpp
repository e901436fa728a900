/*
 * Turns a double into decimal text with no exponent. Both public functions share one writer, which
 * has to_chars produce scientific text, either rounded to a digit count or the shortest that reads
 * back, and then moves the period by the exponent. Zero and non-finite values leave before that
 * step, which needs a nonzero digit and an exponent to work on.
 */
#include "sis/engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace sis {
namespace {

// Lays out the scientific text "d.ddde±x" that to_chars wrote as a plain decimal.
std::string PlainFromScientific(std::string_view scientific)
{
    const bool negative = scientific.front() == '-';
    if (negative)
        scientific.remove_prefix(1);
    const auto e = scientific.find('e');
    std::string digits(scientific.substr(0, 1));
    // A single digit has no period after it, as in "5e+03", so there is nothing to copy.
    if (e > 1)
        digits += scientific.substr(2, e - 2);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    // "-1.25e-03" leaves digits 125 and puts two zeros before them: -0.00125.
    if (exponent < 0)
        return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits)
        return out + digits + std::string(integerDigits - digits.size(), '0');
    return out + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string Write(double value, std::optional<int> significantDigits)
{
    if (value == 0)
        return "0";  // negative zero too
    char buffer[64];
    // The precision counts digits after the period, hence one less.
    const auto result = significantDigits
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, *significantDigits - 1)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (!std::isfinite(value))
        return std::string(text);
    return PlainFromScientific(text);
}

}  // namespace

std::string SignificantText(double value, int digits) { return Write(value, digits); }

std::string ExactText(double value) { return Write(value, std::nullopt); }

}  // namespace sis
