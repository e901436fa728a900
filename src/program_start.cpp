#include "program_start.h"

#include "desktop/deferred_icons.h"
#include "desktop/fonts.h"
#include "desktop/qt_japanese.h"

#include <QApplication>

namespace program {

void PrepareApplication()
{
    // Pages close and the main window hides while a pass runs: none of that ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    desktop::InstallQtJapanese();
    desktop::InstallFontSubstitutes();
    desktop::DeferStandardIcons();
}

}  // namespace program
