#include "capture/map_drawing.h"

#include "capture/end_points.h"
#include "gislink/commands.h"

namespace capture {

void DrawLeg(std::string_view list, const geometry::MapPoint& from, const geometry::MapPoint& to)
{
    gislink::GisDeselectAll();
    gislink::GisMoveTo(from.x, from.y, from.z);
    gislink::GisLineTo(to.x, to.y, to.z);
    gislink::GisMoveTo(0, 0, 0);
    gislink::GisAddToList(list);
}

void EraseEndPointMarks()
{
    gislink::GisDelete(kEndPointList);
    gislink::GisEmptyList(kEndPointList);
}

// The newest overlay stands at position 0: the working one, made for the run's first end point.
void RemoveWorkOverlay() { gislink::GisRemoveOverlay(0); }

}  // namespace capture
