/*
 * Makes a text panel that takes no focus, shows no scroll bars and cannot be selected from. The
 * page passed in is its parent and so deletes it.
 */
#include "shell/info_panel.h"

#include "desktop/display_text.h"
#include "desktop/widget_look.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace shell {

QPlainTextEdit* AddInfoPanel(QWidget& page, const char* name, const QString& text, desktop::TwipsRect place,
                             const QFont& font)
{
    auto* panel = new QPlainTextEdit(desktop::WithLineFeeds(text), &page);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setReadOnly(true);
    panel->setFrameStyle(QFrame::NoFrame);
    panel->document()->setDocumentMargin(2);
    panel->setFont(font);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel only informs: Enter and Tab stay with the page's buttons.
    panel->setFocusPolicy(Qt::NoFocus);
    // Comes after setReadOnly, which sets interaction flags of its own and would let the text be
    // selected again.
    panel->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Base, Qt::white);
    panel->setPalette(palette);
    desktop::SetTwipsGeometry(*panel, place);
    return panel;
}

}  // namespace shell
