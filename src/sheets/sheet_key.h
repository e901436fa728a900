#pragma once
// A sheet's key across a team's sheets: its coordinate system and its column and row in it,
// "IX/3-17" for column 3, row 17 of the Japanese zone IX ("19座標系 I"). Other coordinate
// systems are named as on the coordinate page ("UTM 54/3-17").

#include <string>
#include <string_view>

namespace sheets {

std::string SheetKey(std::string_view coordinateSystem, int column, int row);

// The part before the column and row: "IX" or the coordinate system's name.
std::string ZoneLabel(std::string_view coordinateSystem);

// A segment's key: the sheet's key and the segment's number, "IX/3-17/4".
std::string SegmentKey(std::string_view sheetKey, int segment);

}  // namespace sheets
