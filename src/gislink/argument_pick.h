#pragma once
// Waiting for the user to pick an argument in the GIS: a clicked position or a key.

#include "geometry/map_point.h"
#include "gislink/link.h"

#include <cstdint>

namespace gislink {

// "_TypeArg&" as the GIS reports how a pick ended.
enum class PickType : std::int32_t { Esc = 0, Enter = 1, TakeBack = 2, Click = 3 };

// How a wait ended for the program. A GIS that is gone answers every request with nothing, which
// reads as Esc; a pick that reads as Esc with the GIS's window gone is LinkLost.
enum class PickOutcome { Click, Esc, Enter, TakeBack, LinkLost };

struct Pick {
    PickOutcome outcome = PickOutcome::Esc;
    geometry::MapPoint at;  // the clicked position; only a Click has one

    bool Clicked() const { return outcome == PickOutcome::Click; }
};

// Runs one pick: reads "_NumArg&", switches the GIS to "AComGetArg", releases it with
// ReleaseFlag::ForPickOrEnd, polls until the user has answered, and returns "_TypeArg&" (any
// value the GIS reports; 0 when no reply came).
std::int32_t GisWaitArgument(Link& link);

// Waits for a clicked position: Click, Esc or LinkLost. Enter and take-back are ignored.
Pick GisGetPosition(Link& link);

// Waits for a click or for Esc, Enter or take-back (or LinkLost).
Pick GisGetPositionOrKey(Link& link);

void BringToForeground(Link& link, WindowHandle window);

}  // namespace gislink
