#pragma once
// Waiting for the user to pick an argument in the GIS: a clicked position or a key.

#include "gislink/link_platform.h"

#include <cstdint>

namespace gislink {

// What the user did to end a pick, as "_TypeArg&" reports it.
enum class PickOutcome : std::int32_t { Esc = 0, Enter = 1, TakeBack = 2, Click = 3 };

// Runs one pick: reads "_NumArg&", switches the GIS to "AComGetArg", releases it with 0, polls
// until the user has answered, and returns "_TypeArg&" (any value the GIS reports).
std::int32_t GisWaitArgument();

// Waits for a clicked position; false on Esc (x, y, z unchanged). Enter and take-back are ignored.
bool GisGetPosition(double& x, double& y, double& z);

// Waits for a click (3, with x, y, z set) or for Esc (0), Enter (1) or take-back (2).
std::int32_t GisGetPositionOrKey(double& x, double& y, double& z);

void BringToForeground(WindowHandle window);

}  // namespace gislink
