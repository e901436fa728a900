#pragma once
// Where the scan lies on the grid: a north-up image of square pixels on a grid of the pixel
// size, with white margins round the neatline and room for the title above it.

#include "sheet_design.h"

namespace sample {

// A 200 dpi scan: 0.127 mm a pixel on paper.
inline constexpr double kPixelsPerMillimetre = 200 / 25.4;
inline constexpr double kScale = 25000;
inline constexpr double kPixelSize = kScale / 1000 / kPixelsPerMillimetre;  // metres on the ground

struct ImageFrame {
    double left = 0, top = 0;  // map position of the upper-left corner of the upper-left pixel
    double pixel = kPixelSize;
    int width = 0, height = 0;

    // Image coordinates: pixel (column, row) is the square [column, column + 1) x [row, row + 1).
    double Column(double x) const { return (x - left) / pixel; }
    double Row(double y) const { return (top - y) / pixel; }
    double X(double column) const { return left + column * pixel; }
    double Y(double row) const { return top - row * pixel; }
};

ImageFrame FrameAround(const SampleGeometry& sheet);

}  // namespace sample
