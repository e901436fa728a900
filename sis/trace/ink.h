#pragma once
// The paper's and the river's colours as the pixels around the clicks show them.

#include "sis/trace/colour.h"

#include <optional>
#include <span>

namespace sis::trace {

struct PixelPoint {
    double column = 0, row = 0;  // a pixel's centre at whole numbers
};

struct SheetColours {
    Lab paper;
    std::optional<Lab> ink;  // none when every pixel near the clicks is paper
};

// `reach` is about a stroke's width in pixels.
SheetColours ColoursAround(const ImageView& image, std::span<const PixelPoint> clicks, double reach, float lightnessWeight);

}  // namespace sis::trace
