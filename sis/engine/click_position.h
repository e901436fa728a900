#pragma once
// What the GIS reports as "_ArgPos$" for a click: "x,y,z".
//
// A click on the bare map gives its position rounded to the map's resolution, z = 0. A click
// within the snapping distance of a point item gives that item's stored x, y and z exactly:
// the client recognises its end points by equality of doubles, so those are written in the
// shortest form that reads back as the same double. A rounded position needs no more than 15
// significant digits (up to 10^12 map units), so the client's own 15-digit writing of it,
// when it draws an end point there, reads back as the same double too.

#include "sis/engine/map_model.h"
#include "sis/engine/sheet_frame.h"

#include <string>

namespace sis {

// The map's resolution: 1 mm, in steps per map unit (metres).
inline constexpr double kResolutionStepsPerUnit = 1000;

struct ReportedPosition {
    MapPoint at;
    // The stored position of this point item, when the click snapped onto one.
    const Item* snappedTo = nullptr;
    // 1 to 4 when it landed on that corner of the sheet's frame.
    int frameCorner = 0;
};

// A point item within the snapping distance wins; then, with a frame, its corner or line.
ReportedPosition ReportClick(const MapModel& map, double x, double y, double snapDistance,
                             const SheetFrame* frame = nullptr);
// The position as a click on the bare map reports it, snapped to nothing.
ReportedPosition UnsnappedClick(double x, double y);

std::string PositionText(const ReportedPosition& position);

}  // namespace sis
