#pragma once
// The few settings every window and control takes from its design: twips geometry, a fixed
// size, background and text colours.

#include "desktop/twips.h"

#include <QColor>

class QWidget;

namespace desktop {

void SetTwipsGeometry(QWidget& widget, TwipsRect rect);
// A window whose border cannot be dragged.
void SetFixedTwipsSize(QWidget& window, TwipsSize size);

void SetBackground(QWidget& widget, QColor colour);
void SetTextColour(QWidget& widget, QColor colour);
QColor Background(const QWidget& widget);
QColor TextColour(const QWidget& widget);

}  // namespace desktop
