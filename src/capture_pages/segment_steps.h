#pragma once
// How the dialogs of one river segment hand on to one another and back to the trace page. The
// page makes each dialog afresh when it is shown; a dialog unloads itself before it hands on.

namespace capture_pages {

class SegmentSteps {
public:
    virtual ~SegmentSteps() = default;

    // The trace direction, once both end points are identified.
    virtual void ShowDirectionChoice() = 0;
    // The trace start, once the direction is chosen, or again after a discarded trace.
    virtual void ShowTraceStart() = 0;
    // The confirmation, once the trace has ended.
    virtual void ShowConfirmation() = 0;
    // The steps were abandoned: the page again, ready for a new Start.
    virtual void AbandonSegment() = 0;
    // The segment was kept: the page again, its Next enabled and focused.
    virtual void SegmentKept() = 0;
};

}  // namespace capture_pages
