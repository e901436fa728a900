#pragma once
// A scan's pixels as CIELAB colours, read in place at any of the image view's depths, and the
// colour distance the tracer weighs ink by.

#include "sis/trace/tracer.h"

#include <array>

namespace sis::trace {

struct Lab {
    float l = 0, a = 0, b = 0;
};

Lab LabOf(float red, float green, float blue);  // sRGB, each 0..1
Lab LabOf(Rgb colour);
Rgb RgbOf(const Lab& colour);

// The distance between two colours with the lightness difference scaled by `lightnessWeight`.
float Distance(const Lab& p, const Lab& q, float lightnessWeight);

// Reads the view's pixels as Lab; palette and 8-bit grey through tables made once.
class PixelReader {
public:
    explicit PixelReader(const ImageView& image);

    // The pixel at (column, row), which must lie inside the image.
    Lab At(int column, int row) const;
    // The mean colour of the block of `size` x `size` pixels whose top left is (column, row),
    // clipped to the image (a coarser level's pixel).
    Lab Block(int column, int row, int size) const;

private:
    void Linear01(int column, int row, float& red, float& green, float& blue) const;

    ImageView image_;
    std::array<Lab, 256> table_{};
};

}  // namespace sis::trace
