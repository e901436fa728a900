// Where there is no X11: the window system's own foreground rules hold, nothing to add.

#include "desktop/x11_activation.h"

namespace desktop {

void ClaimPresentUserTime() {}

void ReleaseFocusOfHiddenWindow(QWindow&) {}

}  // namespace desktop
