#pragma once
// What both start-ups (main.cpp over the socket layer, main_win32.cpp over user32) do before
// the link: the application's settings, Qt's Japanese, the fonts, the icons, and the link's
// "not linked" box.

#include "desktop/desktop.h"

namespace program {

inline const desktop::MessageBox kNotLinkedBox{QStringLiteral("No Gis session linked"), desktop::kApplicationTitle};

// Once the QApplication exists.
void PrepareApplication();

}  // namespace program
