/*
 * Builds dialogs and their basic controls from names, captions and twips measures. Each Add
 * function makes its control a child of the window or box it is given, so Qt deletes the control
 * with that parent and the returned pointer must not be deleted by the caller. ApplyDialogDesign
 * and PlaceDialog work from the same design, the one fixing the size and the other centring by it.
 */
#include "capture_pages/dialog_frame.h"

#include "desktop/fonts.h"
#include "desktop/placement.h"
#include "desktop/widget_look.h"
#include "gislink/argument_pick.h"
#include "shell/info_panel.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace capture_pages {

void ApplyDialogDesign(QDialog& dialog, const DialogDesign& design)
{
    // CustomizeWindowHint switches off the default title bar hints, so only the title is asked for
    // and no close button or system menu.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QString::fromLatin1(design.name));
    dialog.setWindowTitle(design.caption);
    desktop::SetBackground(dialog, design.background);
    desktop::SetFixedTwipsSize(dialog, design.size);
}

void PlaceDialog(QDialog& dialog, const DialogDesign& design, const desktop::Desktop& desktop)
{
    desktop::PlaceCentred(dialog, design.size, desktop);
}

void BringToForeground(gislink::Link& link, QWidget& window)
{
    // X11 window ids, like Win32 handles, fit in the 32 bits a handle travels in.
    gislink::BringToForeground(link, static_cast<gislink::WindowHandle>(window.winId()));
}

void Unload(QDialog& dialog)
{
    dialog.hide();
    // The object is deleted when control is back in the event loop, so a pointer to the dialog
    // must not be used after that.
    dialog.deleteLater();
}

QPushButton* AddButton(QWidget& window, const char* name, const QString& caption, desktop::TwipsRect place)
{
    auto* button = new QPushButton(caption, &window);
    button->setObjectName(QString::fromLatin1(name));
    desktop::SetTwipsGeometry(*button, place);
    return button;
}

QLabel* AddLabel(QWidget& window, const char* name, const QString& caption, desktop::TwipsRect place)
{
    auto* label = new QLabel(caption, &window);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(desktop::Font(desktop::kProportionalGothic, 9.75));
    desktop::SetTwipsGeometry(*label, place);
    return label;
}

QComboBox* AddPickList(QWidget& window, const char* name, desktop::TwipsRect place)
{
    auto* list = new QComboBox(&window);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->setFont(desktop::Font(desktop::kProportionalGothic, 9.75));
    desktop::SetTwipsGeometry(*list, place);
    return list;
}

QPlainTextEdit* AddInfoText(QFrame& box, const char* name, const QString& text, desktop::TwipsRect place,
                            QColor colour)
{
    QPlainTextEdit* panel =
        shell::AddInfoPanel(box, name, text, place, desktop::Font(desktop::kProportionalGothic, 9.75));
    // A text box draws its characters in the Text role, not in the window's text colour.
    QPalette palette = panel->palette();
    // Changed in a copy and set back, because palette() gives a read-only reference; the other
    // roles keep the panel's colours.
    palette.setColor(QPalette::Text, colour);
    panel->setPalette(palette);
    return panel;
}

}  // namespace capture_pages
