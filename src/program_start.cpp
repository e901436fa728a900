#include "program_start.h"

#include "desktop/deferred_icons.h"
#include "desktop/fonts.h"
#include "desktop/no_gis_box.h"
#include "desktop/qt_japanese.h"

#include <QApplication>

namespace program {

void PrepareApplication()
{
    // Pages close and the main window hides while a pass runs: none of that ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    desktop::InstallQtJapanese();
    desktop::InstallFontSubstitutes();
#ifndef Q_OS_WIN
    // The menus and every text without a font of its own in the installed proportional
    // gothic: in the system's default font (no Japanese glyphs) each Japanese menu title sent
    // the font database to the system for fallbacks first (a sixth of the start-up). Windows'
    // own default font has the glyphs.
    QApplication::setFont(desktop::Font(desktop::kProportionalGothic, QApplication::font().pointSizeF()));
#endif
    desktop::DeferStandardIcons();
}

bool WaitOnSilentGis(desktop::Desktop& desktop)
{
    return desktop.ShowMessageBox(nullptr, desktop::kSilentGisBox) == desktop::BoxAnswer::Yes;
}

}  // namespace program
