#pragma once
// Where a window goes when it is created: centred across the screen, a quarter of the free
// height from the top. Pages, dialogs, the About box and the main window all follow it.

#include "desktop/twips.h"

class QWidget;

namespace desktop {

class Desktop;

struct TwipsPoint {
    long left = 0;
    long top = 0;
};

// All in twips. Each difference is rounded to a whole number (halves to even) before it is
// divided, and the quotient is truncated toward zero.
TwipsPoint CentredPlacement(double screenWidth, double screenHeight, double width, double height);

// Moves the window (its frame) to the place the rule gives for a window of that outer size.
void PlaceCentred(QWidget& window, TwipsSize size, const Desktop& desktop);
// Moves the window to the bottom-left corner of the screen.
void PlaceBottomLeft(QWidget& window, TwipsSize size, const Desktop& desktop);

}  // namespace desktop
