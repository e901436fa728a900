#pragma once
// Sizes and positions are given in twips (1/1440 inch); widgets take pixels at the screen's
// logical DPI.

#include <QRect>
#include <QSize>

namespace desktop {

inline constexpr double kTwipsPerInch = 1440.0;

struct TwipsSize {
    int width = 0;
    int height = 0;
};

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Nearest pixel, halves away from zero.
int TwipsToPixels(double twips, double dotsPerInch);
double PixelsToTwips(int pixels, double dotsPerInch);

// The primary screen's logical DPI; the conversions below use it.
double LogicalDpi();
int Pixels(double twips);
QSize Pixels(TwipsSize size);
QRect Pixels(TwipsRect rect);

}  // namespace desktop
