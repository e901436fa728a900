/*
 * Puts design values on widgets: sizes go through Pixels(), colours into the widget's palette
 * under its current background or foreground role, where the two getters read them back.
 */
#include "desktop/widget_look.h"

#include <QPalette>
#include <QWidget>

namespace desktop {

void SetTwipsGeometry(QWidget& widget, TwipsRect rect) { widget.setGeometry(Pixels(rect)); }

void SetFixedTwipsSize(QWidget& window, TwipsSize size) { window.setFixedSize(Pixels(size)); }

void SetBackground(QWidget& widget, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), colour);
    widget.setPalette(palette);
    // A plain child widget paints no background of its own unless this is set.
    widget.setAutoFillBackground(true);
}

void SetTextColour(QWidget& widget, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.foregroundRole(), colour);
    widget.setPalette(palette);
}

QColor Background(const QWidget& widget) { return widget.palette().color(widget.backgroundRole()); }

QColor TextColour(const QWidget& widget) { return widget.palette().color(widget.foregroundRole()); }

}  // namespace desktop
