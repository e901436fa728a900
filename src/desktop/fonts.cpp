#include "desktop/fonts.h"

#include <QStringList>

namespace desktop {

void InstallFontSubstitutes()
{
    // In order of preference; the first installed one is taken where the named font is missing.
    QFont::insertSubstitutions(kGothic, {"IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP", "VL Gothic"});
    QFont::insertSubstitutions(kProportionalGothic,
                               {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic", "IPAGothic"});
}

QFont Font(const QString& family, double points, int style)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold((style & Bold) != 0);
    font.setItalic((style & Italic) != 0);
    font.setUnderline((style & Underline) != 0);
    return font;
}

}  // namespace desktop
