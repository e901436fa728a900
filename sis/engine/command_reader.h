#pragma once
// Reading a command text as it arrives: the command name, one blank, then the arguments
// separated by 0x17. Numbers arrive in the client's Str form (" 5", "-12345.25", " .5", " 1E+15").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sis {

struct ReadCommand {
    std::string name;
    // Empty when the name stands alone; otherwise at least one (possibly empty) argument.
    std::vector<std::string> arguments;
};

// nullopt when the text does not start with a command name: upper-case letters and digits,
// optionally ended by the reply sign "$", "&", "%" or "#".
std::optional<ReadCommand> ReadCommandText(std::string_view text);

// Whether the whole argument is one number: blanks, an optional sign, digits with at most one
// period, an optional exponent, blanks. The value itself is gislink::NumericValue's to read; this
// only tells a number from text that NumericValue would quietly read as 0.
bool IsNumberText(std::string_view text);

// The text as a log line shows it: the argument separator and every other control character
// (a CR or LF could forge a line) written as <17>, <0d>, <0a>...
std::string VisibleCommandText(std::string_view text);

}  // namespace sis
