#pragma once
// One trace of a river segment in the GIS: from the starting end point, click by click (Enter
// for a point with an elevation, take-back for the last point) until Esc closes it at the
// finishing end point. The points and legs themselves are segments.h's.

#include "capture/capture_step.h"
#include "capture/segments.h"
#include "gislink/taken_over.h"

#include <optional>

namespace dataset {
struct WorkState;
}

namespace capture {

class TraceCapture {
public:
    // The trace begins: the starting end point copied behind the dataset's points
    // (TraceRoomLeft must hold).
    TraceCapture(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun);
    // A trace taken up where a stopped pass left it (ResumedTrace): Start draws its legs so far.
    TraceCapture(gislink::Link& link, dataset::WorkState& state, LetEventsRun letEventsRun, Trace resumed);

    // Takes the GIS over; the page shows its hints, then calls Start.
    void TakeOver();
    // Empties the segment's list and picks until the page has a part, the GIS held throughout:
    // - RefuseAtLimit, NothingToTakeBack: the box, then Resume;
    // - ConfirmElevationPoint: the question; Yes: ElevationPointWanted, then Resume; No: Resume;
    // - AskElevation: the elevation point's leg drawn; the dialog, then ElevationEntered with
    //   its value and Resume, which records the point (with no elevation when none was given);
    // - Done (Esc), GisGone: the closing leg drawn, the prompt cleared and the GIS released.
    Next Start();
    Next Resume();
    void ElevationPointWanted() { mode_ = Mode::ElevationPoint; }
    void ElevationEntered(std::optional<double> elevation) { elevation_ = elevation; }

    PickRequest Ask() const;
    Next Take(const gislink::Pick& pick);

    const Trace& Traced() const { return trace_; }

private:
    enum class Mode { Recording, ElevationPoint, ElevationAsked };

    Next TakeRecorded(const gislink::Pick& pick);
    Next TakeElevationPoint(const gislink::Pick& pick);
    Next PickOn();

    gislink::Link& link_;
    dataset::WorkState& state_;
    LetEventsRun letEventsRun_;
    Trace trace_;
    std::optional<gislink::TakenOver> held_;
    Mode mode_ = Mode::Recording;
    geometry::MapPoint clicked_;  // the elevation point waiting for its elevation
    std::optional<double> elevation_;
};

}  // namespace capture
