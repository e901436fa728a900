#pragma once
// How a command text is written and how a reply text is read: the Str form of numbers, the
// numeric value of a text, rounding, and the comma-separated position replies.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace gislink {

// Separator between two arguments of a command text.
inline constexpr char kArgumentSeparator = '\x17';

// The Str form: "-" for a negative value, one blank for zero or a positive one, then the digits.
// Doubles take at most 15 significant digits, no trailing zeros, no point when whole; a magnitude
// below 1 is written without a zero before the point (" .5", "-.25"); the exponent form
// (" 1E+15", " 1.5E-05") is used when the decimal exponent is 15 or more, or below -5.
std::string StrForm(double value);
std::string StrForm(std::int16_t value);
std::string StrForm(std::int32_t value);

// The value of the text's leading number: blanks skipped, optional sign, digits with at most one
// period, optional exponent; reading stops at the first other character; 0 without a number.
double NumericValue(std::string_view text);

// Nearest integer, halves to even; outside the type's range the result saturates (NaN gives 0).
std::int32_t RoundToInt32(double value);
std::int16_t RoundToInt16(double value);

namespace detail {
inline void AppendArgument(std::string& out, std::string_view text) { out += text; }
inline void AppendArgument(std::string& out, const char* text) { out += text; }
inline void AppendArgument(std::string& out, const std::string& text) { out += text; }
inline void AppendArgument(std::string& out, std::int16_t value) { out += StrForm(value); }
inline void AppendArgument(std::string& out, std::int32_t value) { out += StrForm(value); }
inline void AppendArgument(std::string& out, double value) { out += StrForm(value); }
// Other arithmetic types would pick an overload silently; make the caller say which it means.
template <class T>
    requires std::is_arithmetic_v<T>
void AppendArgument(std::string&, T) = delete;
}  // namespace detail

// name exactly as the command lists write it, trailing blank included ("GISREDRAW ",
// "GISDESELECTALL"); arguments are joined by the separator, none before the first.
template <class... Args>
std::string CommandText(std::string_view name, const Args&... args)
{
    std::string text(name);
    [[maybe_unused]] bool first = true;
    (
        [&] {
            if (!first)
                text += kArgumentSeparator;
            first = false;
            detail::AppendArgument(text, args);
        }(),
        ...);
    return text;
}

// Three (six) comma-separated numbers; values not reached stay 0.
void ParseTriple(double& x, double& y, double& z, std::string_view text);
void ParseSextuple(double (&values)[6], std::string_view text);

}  // namespace gislink
