/*
 * Places windows from sizes in twips: the screen's pixels are converted to twips, the position is
 * worked out there, and only the result goes back to pixels for the move.
 */
#include "desktop/placement.h"

#include "desktop/desktop.h"

#include <QWidget>

#include <cmath>

namespace desktop {
namespace {

long RoundedDifference(double a, double b) { return std::lrint(a - b); }

struct ScreenTwips {
    double width;
    double height;
};

ScreenTwips ScreenInTwips(const Desktop& desktop)
{
    const QSize screen = desktop.ScreenSize();
    const double dpi = LogicalDpi();
    return {PixelsToTwips(screen.width(), dpi), PixelsToTwips(screen.height(), dpi)};
}

}  // namespace

TwipsPoint CentredPlacement(double screenWidth, double screenHeight, double width, double height)
{
    // The difference is rounded before the integer division, which cuts towards zero. A 6000 by
    // 4000 window on 15360 by 11520 lands at 4680, 1880: a quarter of the spare height lies above
    // it.
    return {RoundedDifference(screenWidth, width) / 2, RoundedDifference(screenHeight, height) / 4};
}

void PlaceCentred(QWidget& window, TwipsSize size, const Desktop& desktop)
{
    const ScreenTwips screen = ScreenInTwips(desktop);
    const TwipsPoint at = CentredPlacement(screen.width, screen.height, size.width, size.height);
    window.move(Pixels(at.left), Pixels(at.top));
}

void PlaceBottomLeft(QWidget& window, TwipsSize size, const Desktop& desktop)
{
    window.move(0, Pixels(ScreenInTwips(desktop).height - size.height));
}

}  // namespace desktop
