#pragma once
// What the end point and segment dialogs share: a fixed dialog border without control box, the
// few controls they are built from, and the texts of their information boxes.

#include "desktop/twips.h"

#include <QColor>
#include <QString>

class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace desktop {
class Desktop;
}
namespace gislink {
class Link;
}

namespace capture_pages {

struct DialogDesign {
    const char* name;  // the window's name, also its objectName
    QString caption;
    QColor background;
    desktop::TwipsSize size;
};

// The dialog's look; it belongs to no window (a disabled owner would disable it too).
void ApplyDialogDesign(QDialog& dialog, const DialogDesign& design);
// The placement rule of every page and dialog.
void PlaceDialog(QDialog& dialog, const DialogDesign& design, const desktop::Desktop& desktop);
// The user was working in the GIS's window: the dialog must come up over it.
void BringToForeground(gislink::Link& link, QWidget& window);
// A modeless dialog leaves at once and is deleted once its own handler has returned; the next
// showing makes a new one.
void Unload(QDialog& dialog);

QPushButton* AddButton(QWidget& window, const char* name, const QString& caption, desktop::TwipsRect place);
QLabel* AddLabel(QWidget& window, const char* name, const QString& caption, desktop::TwipsRect place);
// A drop-down list that only picks; nothing is selected at first.
QComboBox* AddPickList(QWidget& window, const char* name, desktop::TwipsRect place);

// One text of an information box (info_box.h), placed within it; text ends each line with CR LF as the design gives it.
QPlainTextEdit* AddInfoText(QFrame& box, const char* name, const QString& text, desktop::TwipsRect place,
                            QColor colour = Qt::black);

}  // namespace capture_pages
