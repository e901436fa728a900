#include "capture/map_drawing.h"

#include "capture/end_points.h"
#include "gislink/commands.h"

namespace capture {

void DrawLeg(gislink::Link& link, std::string_view list, const geometry::MapPoint& from, const geometry::MapPoint& to)
{
    gislink::GisDeselectAll(link);
    gislink::GisMoveTo(link, from.x, from.y, from.z);
    gislink::GisLineTo(link, to.x, to.y, to.z);
    gislink::GisMoveTo(link, 0, 0, 0);
    gislink::GisAddToList(link, list);
}

void EraseEndPointMarks(gislink::Link& link)
{
    gislink::GisDelete(link, kEndPointList);
    gislink::GisEmptyList(link, kEndPointList);
}

// The newest overlay stands at position 0: the working one, made for the run's first end point.
void RemoveWorkOverlay(gislink::Link& link) { gislink::GisRemoveOverlay(link, 0); }

}  // namespace capture
