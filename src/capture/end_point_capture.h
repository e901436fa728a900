#pragma once
// One run of end point clicks in the GIS, until Esc: each click waits in the step for the page's
// location dialog (end_points.h records it), take-back removes the last end point.

#include "capture/capture_step.h"
#include "gislink/taken_over.h"

#include <optional>

namespace dataset {
struct WorkState;
}

namespace capture {

class EndPointCapture {
public:
    EndPointCapture(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun);

    // Takes the GIS over, clears an earlier run's end points from the map and picks until the
    // page has a part:
    // - AskLocation, RefuseAtLimit: the click's prompt cleared and the GIS released; the page
    //   shows the location dialog or the limit's box, then calls Resume;
    // - NothingToTakeBack: the GIS still held; the page shows the box, then calls Resume;
    // - Done (Esc), GisGone: the prompt cleared and the GIS released; the run is over.
    Next Start();
    // As Start, but the end points a stopped run left (their marks drawn again) stay: the picks
    // go on after the last of them.
    Next Continue();
    // After the page's window: the events run and the GIS is taken over again where it was
    // released, and the picks go on.
    Next Resume();

    PickRequest Ask() const;
    Next Take(const gislink::Pick& pick);

    // The click AskLocation or RefuseAtLimit was given for, as the GIS reported it.
    const geometry::MapPoint& Clicked() const { return clicked_; }

private:
    Next PickOn();

    gislink::Link& link_;
    dataset::WorkState& state_;
    LetEventsRun letEventsRun_;
    std::optional<gislink::TakenOver> held_;
    geometry::MapPoint clicked_;
};

}  // namespace capture
