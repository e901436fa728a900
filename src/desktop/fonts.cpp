#include "desktop/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace desktop {
namespace {

// The installed substitute is named outright: a family that is not installed makes the font
// database ask the system for fallbacks first, which costs more than the rest of the window.
// Each name is looked up once; the fonts installed do not change while the program runs.
QString InstalledFamily(const QString& family)
{
    static QHash<QString, QString> installed;
    auto known = installed.constFind(family);
    if (known != installed.constEnd())
        return *known;
    QString found = family;
    if (!QFontDatabase::hasFamily(family))
        for (const QString& substitute : QFont::substitutes(family))
            if (QFontDatabase::hasFamily(substitute)) {
                found = substitute;
                break;
            }
    return *installed.insert(family, found);
}

}  // namespace

void InstallFontSubstitutes()
{
    // In order of preference; the first installed one is taken where the named font is missing.
    QFont::insertSubstitutions(kGothic, {"IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP", "VL Gothic"});
    QFont::insertSubstitutions(kProportionalGothic,
                               {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic", "IPAGothic"});
}

QFont Font(const QString& family, double points, int style)
{
    QFont font(InstalledFamily(family));
    font.setPointSizeF(points);
    font.setBold((style & Bold) != 0);
    font.setItalic((style & Italic) != 0);
    font.setUnderline((style & Underline) != 0);
    return font;
}

}  // namespace desktop
