/*
 * Builds the disabled white box for a page's texts and the labels in it, each owned by its Qt
 * parent and placed in twips.
 */
#include "capture_pages/info_box.h"

#include "desktop/widget_look.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace capture_pages {

QFrame* AddInfoBox(QWidget& page, const char* name, desktop::TwipsRect place)
{
    auto* box = new QFrame(&page);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    desktop::SetBackground(*box, Qt::white);
    QPalette palette = box->palette();
    // Qt draws a disabled widget with the palette's Disabled colours; giving that group the Active
    // text colours prevents the greying, and child widgets inherit the palette.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
    box->setEnabled(false);
    desktop::SetTwipsGeometry(*box, place);
    return box;
}

QLabel* AddInfoLabel(QFrame& box, const char* name, const QString& caption, desktop::TwipsRect place)
{
    auto* label = new QLabel(caption, &box);
    label->setObjectName(QString::fromLatin1(name));
    desktop::SetTwipsGeometry(*label, place);
    return label;
}

}  // namespace capture_pages
