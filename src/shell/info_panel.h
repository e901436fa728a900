#pragma once
// The information text of a page: a read-only, borderless, multi-line panel on a white ground.

#include "desktop/twips.h"

#include <QFont>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace shell {

// text ends each line with CR LF, as the page's design gives it.
QPlainTextEdit* AddInfoPanel(QWidget& page, const char* name, const QString& text, desktop::TwipsRect place,
                             const QFont& font);

}  // namespace shell
