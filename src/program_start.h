#pragma once
// What both start-ups (main.cpp over the socket layer, main_win32.cpp over user32) do before
// the link: the application's settings, Qt's Japanese, the fonts, the icons, and the link's
// "not linked" box.

#include "desktop/desktop.h"

#include <chrono>

namespace program {

inline const desktop::MessageBox kNotLinkedBox{QStringLiteral("No Gis session linked"), desktop::kApplicationTitle};

// How long the GIS may stay silent while the program waits on it before the user is asked
// (desktop::kSilentGisBox): far past any answer a running GIS gives.
inline constexpr std::chrono::milliseconds kGisPatience{10000};

// The question at the end of that wait (desktop::kSilentGisBox): true waits on, false gives the
// step up. Both link platforms ask it.
bool WaitOnSilentGis(desktop::Desktop& desktop);

// Once the QApplication exists.
void PrepareApplication();

}  // namespace program
