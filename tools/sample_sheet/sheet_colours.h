#pragma once
// The inks of the sample sheet. The scan keeps only these and their blends with one another,
// as an 8-bit palette: a quarter of the size of a full-colour PNG, and no visible difference.

#include <QColor>
#include <QImage>

#include <array>

namespace sample {

inline const QColor kPaper(252, 251, 246);
inline const QColor kInk(25, 25, 25);
inline const QColor kWater(30, 105, 205);
inline const QColor kContour(176, 118, 66);
inline const QColor kIndexContour(150, 92, 44);
inline const QColor kHalo(255, 255, 255);

// Pale hypsometric tints, one for each hundred metres.
inline const std::array<QColor, 6> kTints = {QColor(214, 232, 196), QColor(226, 238, 200), QColor(238, 240, 206),
                                             QColor(243, 234, 200), QColor(240, 224, 190), QColor(234, 212, 180)};

QRgb TintFor(double elevation);

// The image in the sheet's palette: every pixel takes the nearest of the inks, the tints and
// their blends, without dithering.
QImage ToSheetPalette(const QImage& image);

}  // namespace sample
