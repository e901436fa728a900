/*
 * Converts between twips and pixels by way of the inch: at 96 DPI, 1440 twips are 96 pixels, so 15
 * twips make one.
 */
#include "desktop/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace desktop {

int TwipsToPixels(double twips, double dotsPerInch)
{
    return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

double PixelsToTwips(int pixels, double dotsPerInch) { return pixels * kTwipsPerInch / dotsPerInch; }

double LogicalDpi() { return QGuiApplication::primaryScreen()->logicalDotsPerInch(); }

int Pixels(double twips) { return TwipsToPixels(twips, LogicalDpi()); }

QSize Pixels(TwipsSize size) { return {Pixels(size.width), Pixels(size.height)}; }

QRect Pixels(TwipsRect rect)
{
    // Both edges are rounded, so controls that touch in twips touch in pixels.
    const int left = Pixels(rect.left);
    const int top = Pixels(rect.top);
    // At 96 DPI, left 7 and width 16 give edges 0 and 2, so 2 pixels, though 16 twips alone round
    // to 1.
    return {left, top, Pixels(rect.left + rect.width) - left, Pixels(rect.top + rect.height) - top};
}

}  // namespace desktop
