#pragma once
// The one place that knows X11: what a window's activation needs there beyond Qt's own request.

class QWindow;

namespace desktop {

// On X11, the server's present time becomes the program's user time, the time its next
// activation request and the windows it maps carry; a window manager compares that time with
// the user's last input in other windows. Nothing on other platforms (offscreen, Wayland).
void ClaimPresentUserTime();

// On X11, a window that hides gives up Qt's focus at once. Qt waits for the window system's
// word that the focus went, and a window shown again and focused before that word came would
// be taken as still holding the focus: its activation would go unnoticed. Nothing elsewhere.
void ReleaseFocusOfHiddenWindow(QWindow& window);

}  // namespace desktop
