#pragma once
// A whole pass's work drawn in a GIS that holds none of it — one started again, or a pass
// brought back — with the very drawings the pages send: the working overlay, every end point's
// mark, every kept segment's legs in its own list. The corners leave no mark on the map.

namespace dataset {
struct WorkState;
}
namespace gislink {
class Link;
}

namespace capture {

// Draws end points 1..gEndPointCount and segments 1..gSegmentCount from the point table, the GIS
// taken over for it. The working overlay is made first whenever there is an end point (and
// gWorkOverlay set), as the first end point of a run makes it. Legs take the z held in the
// table, as a take-back draws them again. A pass without end points draws nothing.
void DrawPassWork(gislink::Link& link, dataset::WorkState& state);

// The pass's work drawn afresh after a correction: the working overlay there (gWorkOverlay) leaves
// with all that was drawn in it, then DrawPassWork.
void RedrawPassWork(gislink::Link& link, dataset::WorkState& state);

}  // namespace capture
