/*
 * Turns a command line into the one text sent to the GIS, and a reply into printable form.
 * ParseSendArguments reads flag and value pairs, converts numbers through StrForm and joins the
 * pieces behind the name; the first error ends it with a UsageError. The reply kind it derives
 * from the name is the kind FormatReply switches on.
 */
#include "send_arguments.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace tools {
namespace {

// The whole text as one number of type T: no sign "+", nothing before or after it.
template <class T>
bool ParseWhole(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "12x" fails on ptr, while 40000
    // for a 16-bit T fails on ec.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The name as the GIS lists it: with a blank when arguments follow or a reply is asked for.
std::string CommandName(std::string name, bool hasArguments)
{
    // Blanks already typed are stripped first, so the result ends in one blank or none.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (hasArguments || gislink::ReplyKindOf(name) != gislink::ReplyKind::None)
        name += ' ';
    return name;
}

}  // namespace

std::variant<SendInvocation, UsageError> ParseSendArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return UsageError{"no command given"};
    if (arguments[0] == "--raw") {
        if (arguments.size() != 2)
            return UsageError{"--raw takes exactly one text"};
        const std::string& text = arguments[1];
        // Raw text goes out unchanged; without a blank, find gives npos and substr takes the whole
        // text.
        return SendInvocation{text, gislink::ReplyKindOf(text.substr(0, text.find(' ')))};
    }
    if (arguments[0].empty() || arguments[0][0] == '-')
        return UsageError{"the command name comes first"};

    std::string args;
    // Flags sit at odd indexes and the next item is always the value, so "-i -5" works.
    for (size_t i = 1; i < arguments.size(); i += 2) {
        const std::string& flag = arguments[i];
        if (i + 1 >= arguments.size())
            return UsageError{flag + " needs a value"};
        const std::string& value = arguments[i + 1];
        std::string text;
        if (flag == "-s") {
            text = value;
        } else if (flag == "-i") {
            std::int16_t n = 0;
            if (!ParseWhole(value, n))
                return UsageError{"-i takes a 16-bit integer, not \"" + value + "\""};
            text = gislink::StrForm(n);
        } else if (flag == "-l") {
            std::int32_t n = 0;
            if (!ParseWhole(value, n))
                return UsageError{"-l takes a 32-bit integer, not \"" + value + "\""};
            text = gislink::StrForm(n);
        } else if (flag == "-d") {
            double d = 0;
            if (!ParseWhole(value, d))
                return UsageError{"-d takes a number, not \"" + value + "\""};
            text = gislink::StrForm(d);
        } else {
            return UsageError{"unknown option " + flag};
        }
        // Testing i rather than args keeps an empty first text in its place: -s "" -i 5 still puts
        // a separator before the number.
        if (i > 1)
            args += gislink::kArgumentSeparator;
        args += text;
    }
    const std::string name = CommandName(arguments[0], arguments.size() > 1);
    return SendInvocation{name + args, gislink::ReplyKindOf(name)};
}

std::string FormatReply(gislink::ReplyKind kind, const std::string& reply)
{
    switch (kind) {
    case gislink::ReplyKind::Int32: return std::to_string(gislink::RoundToInt32(gislink::NumericValue(reply)));
    case gislink::ReplyKind::Int16: return std::to_string(gislink::RoundToInt16(gislink::NumericValue(reply)));
    case gislink::ReplyKind::Double: {
        char buffer[64];
        // Gives the shortest digits that read back as the same double, with no terminating null,
        // hence the length from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, gislink::NumericValue(reply));
        return std::string(buffer, result.ptr);
    }
    default: return reply;
    }
}

}  // namespace tools
