#pragma once
// The names of the Japanese zones' datums on the command line and in the stored settings.

#include "crs/crs_names.h"

#include <optional>
#include <string_view>

namespace sis {

inline constexpr std::string_view kJapanDatumNames = "jgd2011, jgd2000 or tokyo";

std::optional<crs::JapanDatum> JapanDatumFromName(std::string_view name);
std::string_view NameOf(crs::JapanDatum datum);

}  // namespace sis
