#include "desktop/qt_japanese.h"

#include <QCoreApplication>
#include <QTranslator>

namespace desktop {

bool InstallQtJapanese()
{
    // Lives as long as the application: a translator must outlive its installation.
    static QTranslator translator;
    return translator.load(QStringLiteral(":/sorvanta/translations/qtbase_ja.qm")) &&
           QCoreApplication::installTranslator(&translator);
}

}  // namespace desktop
