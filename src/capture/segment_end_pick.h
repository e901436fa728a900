#pragma once
// The two end points of the next river segment picked in the GIS: the upstream one, then the
// downstream one, each clicked until it names an end point. Near twins once, one step now.

#include "capture/capture_step.h"
#include "gislink/taken_over.h"

#include <optional>

namespace dataset {
struct WorkState;
}

namespace capture {

enum class SegmentEnd { Upstream, Downstream };

class SegmentEndPick {
public:
    SegmentEndPick(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun);

    // Takes the GIS over; the page shows its hint, then calls Resume.
    void TakeOver();
    // Picks until the page has a part:
    // - NotAnEndPoint: the GIS released (the downstream pick's prompt cleared first); the page
    //   shows Which()'s warning, then calls Resume, which takes the GIS over again;
    // - Done: Complete() with both end points stored in gUpstreamEndPoint and
    //   gDownstreamEndPoint, the prompt cleared and the GIS released; or Esc, the prompt cleared
    //   and the GIS released, an upstream end point already picked staying stored;
    // - GisGone: as Esc.
    Next Resume();

    PickRequest Ask() const;
    Next Take(const gislink::Pick& pick);

    SegmentEnd Which() const { return which_; }
    bool Complete() const { return complete_; }

private:
    gislink::Link& link_;
    dataset::WorkState& state_;
    LetEventsRun letEventsRun_;
    std::optional<gislink::TakenOver> held_;
    SegmentEnd which_ = SegmentEnd::Upstream;
    bool complete_ = false;
};

}  // namespace capture
