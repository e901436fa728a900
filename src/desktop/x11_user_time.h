#pragma once
// The one place that knows X11: the time an activation request carries.

namespace desktop {

// On X11, the server's present time becomes the program's user time, the time its next
// activation request and the windows it maps carry; a window manager compares that time with
// the user's last input in other windows. Nothing on other platforms (offscreen, Wayland).
void ClaimPresentUserTime();

}  // namespace desktop
