/*
 * Builds the nine texts in code order; moving one would part its position from its leading digit.
 */
#include "capture/location_codes.h"

namespace capture {

std::vector<std::string> LocationCodeEntries()
{
    return {
        "0.図郭内部の端点･合流点",   "1.図郭下辺上の端点",       "2.図郭右辺上の端点",
        "3.図郭上辺上の端点",         "4.図郭左辺上の端点",       "5.図郭の左下頂点上の端点",
        "6.図郭の右下頂点上の端点",   "7.図郭の右上頂点上の端点", "8.図郭の左上頂点上の端点",
    };
}

}  // namespace capture
