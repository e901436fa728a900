#pragma once
// The three kinds of dataset line: corner, end point and segment point. Every line puts the
// longitude before the latitude; each field is formatted, stored into a staging record (which
// pads and cuts it to its width) and joined whole, so a line always has its full length.

#include <string>

namespace dataset {

// 32 characters: longitude, latitude, height.
std::string ComposeCornerLine(double latitude, double longitude, double height);

// 45 characters: number, longitude, latitude, height, a blank segment number, location code.
std::string ComposeEndPointLine(int number, double latitude, double longitude, double height, int locationCode);

// 55 characters: sheet column and row, signed end point number (0 inside the segment), segment
// number, location code (-1 inside the segment), longitude, latitude, height, then " 0".
std::string ComposeSegmentLine(int sheetColumn, int sheetRow, int endPointNumber, int segmentNumber,
                               int locationCode, double latitude, double longitude, double height);

}  // namespace dataset
