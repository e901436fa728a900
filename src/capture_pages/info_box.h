#pragma once
// The white picture box that holds a page's information texts. It is disabled, so nothing in it
// takes a click or the focus, but its texts keep their colours instead of turning grey.

#include "desktop/twips.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace capture_pages {

QFrame* AddInfoBox(QWidget& page, const char* name, desktop::TwipsRect place);

// A label in the box, place relative to the box.
QLabel* AddInfoLabel(QFrame& box, const char* name, const QString& caption, desktop::TwipsRect place);

}  // namespace capture_pages
