#pragma once
// The end points of a run without their windows: what recording one leaves in the work state
// and on the map, taking the last one back, and the end point lines.
//
// End point n is entry n of the point table. On the map the list "EndPoints" holds two items
// per end point, in number order: its point, then its circle.

#include "capture/geographic.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dataset {
struct WorkState;
}

namespace capture {

inline constexpr std::string_view kEndPointList = "EndPoints";

// gEndPointCount is a byte; so is every end point number a segment line refers to.
inline constexpr int kMaxEndPoints = 255;

// The number the location dialog announces, in the Str form with a blank after it (" 3 ").
std::string EndPointNumberLabel(int number);

// Whether a further end point can still be counted.
bool EndPointRoomLeft(const dataset::WorkState& state);

// The point and its circle, both added to the list.
void DrawEndPoint(gislink::Link& link, double x, double y, double z);

// A working overlay of the run's own, where its marks and legs are drawn.
void MakeWorkOverlay(gislink::Link& link, dataset::WorkState& state);
// The first end point of a run goes into a working overlay of its own.
void MakeWorkOverlayForFirstEndPoint(gislink::Link& link, dataset::WorkState& state);

// The clicked position becomes the next end point, entry gEndPointCount + 1, with the entered
// elevation as its z and that location code; drawn with the GIS taken over for it.
void StoreEndPoint(gislink::Link& link, dataset::WorkState& state, const geometry::MapPoint& clicked, double elevation,
                   int locationCode);

// Takes the last end point back, on the map and in the count; false when there is none.
// Its entries stay in the tables for the next end point to overwrite.
bool TakeBackEndPoint(gislink::Link& link, dataset::WorkState& state);

// Every counted end point, in number order, converted by the GIS; none when a conversion
// failed.
Converted<std::vector<dataset::EndPoint>> ConvertEndPoints(gislink::Link& link, const dataset::WorkState& state);

}  // namespace capture
