#pragma once
// Fonts are asked for by the names the windows give ("ＭＳ ゴシック", "Arial"); the two Japanese
// ones are mapped, once, to equivalents installed here. The monospaced one keeps a half-width
// character at half the width of a full-width one, so the fixed-width dataset lines line up.

#include <QFont>
#include <QString>

namespace desktop {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");          // monospaced
inline const QString kProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// Call once, before the first window is made.
void InstallFontSubstitutes();

QFont Font(const QString& family, double points, int style = Regular);

}  // namespace desktop
