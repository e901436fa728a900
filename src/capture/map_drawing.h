#pragma once
// The wizard's drawings that need no work state: a leg between two positions, the end point
// marks of an earlier run going, the working overlay going. The steps and the pages call these;
// the GIS's tests run them too, to get the very commands the wizard sends.

#include "geometry/map_point.h"

#include <string_view>

namespace gislink {
class Link;
}

namespace capture {

// The GIS leaves these five calls as one line item in the list.
void DrawLeg(gislink::Link& link, std::string_view list, const geometry::MapPoint& from, const geometry::MapPoint& to);

// Every end point mark leaves the map and the list "EndPoints" is emptied.
void EraseEndPointMarks(gislink::Link& link);

// The working overlay leaves the map with whatever was drawn in it.
void RemoveWorkOverlay(gislink::Link& link);

}  // namespace capture
