#include "sheets/sheet_file.h"

#include <algorithm>
#include <cctype>

namespace sheets {

std::optional<crs::JapanDatum> JapanDatumNamed(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "jgd2011")
        return crs::JapanDatum::Jgd2011;
    if (lower == "jgd2000")
        return crs::JapanDatum::Jgd2000;
    if (lower == "tokyo")
        return crs::JapanDatum::Tokyo;
    return std::nullopt;
}

SheetFile SheetFileArgument(const std::string& argument)
{
    const std::size_t at = argument.rfind('@');
    // An "@" at the very start is never a separator, as the path would be empty.
    if (at != std::string::npos && at > 0)
        if (const auto datum = JapanDatumNamed(std::string_view(argument).substr(at + 1)))
            return {argument.substr(0, at), datum};
    return {argument, std::nullopt};
}

}  // namespace sheets
