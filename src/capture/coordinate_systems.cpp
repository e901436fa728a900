/*
 * Builds the coordinate system list afresh on each call, group by group, so the order of the loops
 * is the order of the list.
 */
#include "capture/coordinate_systems.h"

namespace capture {

std::vector<std::string> CoordinateSystemNames()
{
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'S'; ++letter)
        names.push_back(std::string("19座標系 ") + letter);
    for (const char* grid : {"Irish Grid", "La Canoa, Venezuela", "Loma Quintina, Caracas", "National Grid"})
        names.emplace_back(grid);
    // Zones below 10 get a second blank: 5 gives "UTM  5", 12 gives "UTM 12".
    for (int zone = 1; zone <= 60; ++zone)
        names.push_back((zone < 10 ? "UTM  " : "UTM ") + std::to_string(zone));
    names.emplace_back("横ﾒﾙｶﾄﾙ");
    names.emplace_back("座標系");
    return names;
}

}  // namespace capture
