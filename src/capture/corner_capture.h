#pragma once
// The four corners of the sheet clicked in the GIS, counter-clockwise from the lower left.

#include "capture/capture_step.h"
#include "geometry/map_point.h"

#include <array>
#include <cstddef>

namespace capture {

class CornerCapture {
public:
    CornerCapture(gislink::Link& link, LetEventsRun letEventsRun)
        : link_(link), letEventsRun_(std::move(letEventsRun))
    {
    }

    // Takes the GIS over and picks until the fourth corner (Done, Complete()) or Esc (Done) or a
    // lost link (GisGone); the prompt is cleared after Esc, and the GIS released either way.
    Next Run();

    PickRequest Ask() const;
    Next Take(const gislink::Pick& pick);

    bool Complete() const { return clicked_ == corners_.size(); }
    const std::array<geometry::MapPoint, 4>& Corners() const { return corners_; }

private:
    gislink::Link& link_;
    LetEventsRun letEventsRun_;
    std::array<geometry::MapPoint, 4> corners_{};
    std::size_t clicked_ = 0;
};

}  // namespace capture
