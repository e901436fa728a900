/*
 * Turns a datum into its name and back through one table, so the two directions cannot disagree.
 * Names match exactly, case included.
 */
#include "sis/app/datum_names.h"

#include <array>
#include <utility>

namespace sis {
namespace {

constexpr std::array<std::pair<crs::JapanDatum, std::string_view>, 3> kNames = {{
    {crs::JapanDatum::Jgd2011, "jgd2011"},
    {crs::JapanDatum::Jgd2000, "jgd2000"},
    {crs::JapanDatum::Tokyo, "tokyo"},
}};

}  // namespace

std::optional<crs::JapanDatum> JapanDatumFromName(std::string_view name)
{
    for (const auto& [datum, text] : kNames)
        if (text == name)
            return datum;
    return std::nullopt;
}

std::string_view NameOf(crs::JapanDatum datum)
{
    for (const auto& [d, text] : kNames)
        if (d == datum)
            return text;
    // Only a value missing from the table gets here, and it reads as the first row, "jgd2011".
    return kNames.front().second;
}

}  // namespace sis
