#pragma once
// The coordinate systems the coordinate page offers, in list order. Each name is stored, written
// to the file and sent to the GIS exactly as it stands here (UTF-8).

#include <string>
#include <vector>

namespace capture {

// 85 names: "19座標系 A" to "19座標系 S", four named grids, "UTM  1" to "UTM 60" (always six
// characters), "横ﾒﾙｶﾄﾙ" and the bare "座標系".
std::vector<std::string> CoordinateSystemNames();

}  // namespace capture
