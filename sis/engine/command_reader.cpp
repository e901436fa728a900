/*
 * Splits a command text into name and arguments, tells number texts from other texts, and makes a
 * text fit for a log line. The functions share no state and work on bytes, not characters.
 */
#include "sis/engine/command_reader.h"

#include "gislink/command_text.h"

#include <cstdio>

namespace sis {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c); }
bool IsReplySign(char c) { return c == '$' || c == '&' || c == '%' || c == '#'; }

bool IsCommandName(std::string_view name)
{
    // One reply sign at most comes off, so "GET$" passes and "GET$$" fails on the sign that
    // remains; a lone "$" leaves an empty name.
    if (!name.empty() && IsReplySign(name.back()))
        name.remove_suffix(1);
    if (name.empty() || !(name.front() >= 'A' && name.front() <= 'Z'))
        return false;
    for (const char c : name)
        if (!IsUpperOrDigit(c))
            return false;
    return true;
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

}  // namespace

std::optional<ReadCommand> ReadCommandText(std::string_view text)
{
    const auto blank = text.find(' ');
    ReadCommand command{std::string(text.substr(0, blank)), {}};
    if (!IsCommandName(command.name))
        return std::nullopt;
    if (blank == std::string_view::npos)
        return command;
    std::string_view rest = text.substr(blank + 1);
    // Each separator starts another argument, even an empty one: "CMD " gives one empty argument,
    // and "a", separator, nothing gives "a" and "".
    for (;;) {
        const auto separator = rest.find(gislink::kArgumentSeparator);
        command.arguments.emplace_back(rest.substr(0, separator));
        if (separator == std::string_view::npos)
            return command;
        rest.remove_prefix(separator + 1);
    }
}

bool IsNumberText(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    const std::size_t integerEnd = SkipDigits(text, i);
    std::size_t end = integerEnd;
    bool anyDigit = integerEnd > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    // At least one digit is required on either side of the period: ".5" and "5." pass, "." and "-"
    // do not.
    if (!anyDigit)
        return false;
    if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
        std::size_t j = end + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t exponentEnd = SkipDigits(text, j);
        // An exponent mark must have digits after it, so "1E+" is refused.
        if (exponentEnd == j)
            return false;
        end = exponentEnd;
    }
    // Only blanks may follow, so "1 2" is not a number.
    return text.find_first_not_of(' ', end) == std::string_view::npos;
}

std::string VisibleCommandText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up, parts of multi-byte characters, do not compare as
        // negative and get escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "<%02x>", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace sis
