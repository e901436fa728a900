#pragma once
// A saved sheet opened again as the pass: the map positions of its end points and segment points
// asked of the GIS (the way back from what the file holds), the work state and the parts filled
// from them. Drawing it is DrawPassWork's (pass_drawing.h).

#include "capture/capture_step.h"
#include "capture/geographic.h"

#include <optional>

namespace dataset {
class PassModel;
struct Sheet;
}  // namespace dataset

namespace capture {

// Nothing changes unless every position came back. A segment's ends are its end points' own
// positions, as a pass copies them.
std::optional<ConversionFailure> OpenSheet(gislink::Link& link, dataset::PassModel& pass, const dataset::Sheet& sheet);

// The clicked position of end point `number`, its elevation kept, converted and put in place of
// the old one, with the segment ends that are it. The GIS is taken over for the conversion.
std::optional<ConversionFailure> MoveEndPointTo(gislink::Link& link, dataset::PassModel& pass, int number,
                                                const geometry::MapPoint& clicked);

enum class MoveOutcome { Moved, Abandoned, NotConverted, GisGone };

// End point `number` moved by a click in the GIS (Esc abandons it): the GIS is taken over for the
// pick, the pass changed by MoveEndPointTo and its work drawn again (RedrawPassWork).
MoveOutcome MoveEndPointByClick(gislink::Link& link, dataset::PassModel& pass, int number,
                                const LetEventsRun& letEventsRun);

}  // namespace capture
