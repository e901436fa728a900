#include "dataset/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace dataset {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kAngleDecimals = 8;
constexpr int kFixedDecimals = 2;

// A finite value rounded to 15 significant digits: value = ±0.digits × 10^pointPosition.
// Both the coordinate patterns and "Fixed" read their digits from this one form, so the binary
// noise below the 15th digit (34.1 is 34.100000000000001…) never reaches a dataset line.
struct DecimalForm {
    bool negative = false;
    std::string digits;    // no trailing zeros; empty for zero
    int pointPosition = 0; // how many of the digits stand before the decimal point

    // The digits before the point, "0" when there are none.
    std::string IntegerDigits() const
    {
        if (pointPosition <= 0)
            return "0";
        std::string integer = digits.substr(0, std::min<std::size_t>(digits.size(), pointPosition));
        integer.append(static_cast<std::size_t>(pointPosition) - integer.size(), '0');
        return integer;
    }

    // The first `count` digits after the point: cut, not rounded; zeros where the form has none.
    std::string Decimals(int count) const
    {
        std::string decimals;
        for (int place = pointPosition; place < pointPosition + count; ++place)
            decimals += place >= 0 && place < static_cast<int>(digits.size()) ? digits[place] : '0';
        return decimals;
    }
};

DecimalForm ToDecimalForm(double value)
{
    // Scientific with 14 decimals gives exactly 15 significant digits, locale-free: "-d.dddde+XX".
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::scientific, kSignificantDigits - 1);
    if (error != std::errc())
        throw std::logic_error("15-digit form does not fit its buffer");
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

    DecimalForm form;
    const std::size_t exponentAt = text.find('e');
    for (char c : text.substr(0, exponentAt)) {
        if (c == '-')
            form.negative = true;
        else if (c != '.')
            form.digits += c;
    }
    std::string_view exponentText = text.substr(exponentAt + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    form.pointPosition = exponent + 1;

    form.digits.erase(form.digits.find_last_not_of('0') + 1);
    if (form.digits.empty())
        form.negative = false;  // negative zero is written as zero
    return form;
}

std::string AlignRight(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string FormatInteger(double value, std::size_t width)
{
    // Adding +0.0 turns the -0.0 that rounding -0.4 gives into 0.
    const double rounded = std::round(value) + 0.0;
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed, 0);
    if (error != std::errc())
        throw std::logic_error("integer text does not fit its buffer");
    return AlignRight(std::string(buffer.data(), end), width);
}

std::string FormatAngle(double value, std::size_t integerWidth)
{
    const DecimalForm form = ToDecimalForm(value);
    return AlignRight((form.negative ? "-" : "") + form.IntegerDigits(), integerWidth) + '.' +
           form.Decimals(kAngleDecimals);
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string FormatFixed(double value)
{
    const DecimalForm form = ToDecimalForm(value);
    std::string digits = form.IntegerDigits() + form.Decimals(kFixedDecimals);
    // The form is exact in decimal, so its first dropped digit alone decides a half.
    if (form.Decimals(kFixedDecimals + 1).back() >= '5')
        Increment(digits);
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    digits.insert(digits.size() - kFixedDecimals, 1, '.');
    return (form.negative && !isZero ? "-" : "") + digits;
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern)
{
    const bool integer = pattern == "@@" || pattern == "@@@" || pattern == "@@@@";
    const bool angle = pattern == "@@.00000000" || pattern == "@@@.00000000";
    if (!integer && !angle && pattern != "Fixed")
        throw std::invalid_argument("unknown number pattern: " + std::string(pattern));
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (integer)
        return FormatInteger(value, pattern.size());
    if (angle)
        return FormatAngle(value, pattern.find('.'));
    return FormatFixed(value);
}

std::optional<double> PlainFieldNumber(std::string_view text, std::string_view pattern, int width)
{
    const auto places = PlacesOf(pattern);
    if (!places)
        return std::nullopt;
    return PlainFieldNumber(text, *places, width);
}

}  // namespace dataset
