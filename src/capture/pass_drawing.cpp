/*
 * Rebuilds a pass's marks from the point table, if need be after removing the overlay that holds
 * the old ones. The table is walked once, end points first and then one run of points per segment.
 */
#include "capture/pass_drawing.h"

#include "capture/end_points.h"
#include "capture/map_drawing.h"
#include "capture/segments.h"
#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "gislink/taken_over.h"

namespace capture {

void DrawPassWork(gislink::Link& link, dataset::WorkState& state)
{
    if (state.gEndPointCount == 0)
        return;
    const gislink::TakenOver held(link);
    MakeWorkOverlay(link, state);
    const std::size_t endPoints = state.gEndPointCount;
    for (std::size_t n = 1; n <= endPoints; ++n) {
        const geometry::MapPoint& at = state.gPoints[n];
        DrawEndPoint(link, at.x, at.y, at.z);
    }
    // Segment k's points follow those of the segments before it, behind the end points.
    std::size_t entry = endPoints;
    for (int k = 1; k <= state.gSegmentCount; ++k) {
        const auto count = static_cast<std::size_t>(state.gSegmentPointCount[static_cast<std::size_t>(k)]);
        const std::string list = SegmentListName(k);
        gislink::GisEmptyList(link, list);
        gislink::GisDeselectAll(link);
        // entry is the last entry before this segment. With 4 end points and 3 points in segment
        // 1, the legs join 5-6 and 6-7, and entry then moves on to 7.
        for (std::size_t p = 1; p < count; ++p)
            DrawLeg(link, list, state.gPoints[entry + p], state.gPoints[entry + p + 1]);
        entry += count;
    }
}

void RedrawPassWork(gislink::Link& link, dataset::WorkState& state)
{
    if (state.gWorkOverlay) {
        const gislink::TakenOver held(link);
        RemoveWorkOverlay(link);
        // Cleared here because DrawPassWork returns at once without end points and would leave the
        // flag set for an overlay that is gone.
        state.gWorkOverlay = false;
    }
    DrawPassWork(link, state);
}

}  // namespace capture
