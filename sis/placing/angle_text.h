#pragma once
// Latitudes and longitudes as a sheet prints them and a user types them: degrees, minutes and
// seconds ("36°05′00″", "36 05 00", "139°52'30\"E") or decimal degrees ("36.0833333").

#include <optional>
#include <string>
#include <string_view>

namespace sis::placing {

enum class AngleAxis { Latitude, Longitude };

// Degrees, negative south and west. Minutes and seconds run from 0 to 59.999..., only the last
// part given may have a fraction, marks (° ′ ″, or ' and " for the last two) are optional but
// must stand in that order, and a hemisphere letter (N or S, E or W) may stand before or after,
// in place of a sign. nullopt, with the reason in error, for anything else or an angle beyond
// 90° of latitude or 180° of longitude.
std::optional<double> ParseAngle(std::string_view text, AngleAxis axis, std::string& error);

// "36°05′00″N", "139°52′30″E": seconds to a hundredth, their fraction only when there is one.
std::string AngleText(double degrees, AngleAxis axis);

}  // namespace sis::placing
