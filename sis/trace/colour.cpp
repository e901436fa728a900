/*
 * Converts between sRGB and Lab and reads image pixels of several formats as Lab. Colours go from
 * sRGB through linear light and XYZ to Lab; RgbOf walks the same path backwards. Tables built on
 * first use replace most of the costly powers and cube roots. PixelReader looks up single 8-bit
 * pixels in a table of ready Lab values, while blocks are averaged in linear light and converted
 * once.
 */
#include "sis/trace/colour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sis::trace {
namespace {

float Linear(float v)
{
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float Gamma(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

// sRGB's linear 8-bit values, made once.
const std::array<float, 256>& LinearTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = Linear(i / 255.0f);
        return t;
    }();
    return table;
}

// 16-bit samples through a table of 4,096 steps: finer than any scanner's noise.
float Linear16(std::uint16_t v)
{
    static const std::array<float, 4096> table = [] {
        std::array<float, 4096> t{};
        // Each entry stands for the middle of its step, so rounding down does not darken every
        // sample: 32768 falls in step 2048 and reads Linear(2048.5 / 4096).
        for (int i = 0; i < 4096; ++i)
            t[i] = Linear((i + 0.5f) / 4096.0f);
        return t;
    }();
    return table[v >> 4];
}

// Below e a straight line replaces the cube root, whose slope grows without bound near zero. The
// two meet at e, where (8 + 16) / 116 and the cube root both give 6/29.
float Exact(float t)
{
    constexpr float e = 216.0f / 24389.0f;
    constexpr float k = 24389.0f / 27.0f;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

// Lab's cube root over 0..1.25 through a table, interpolated: the cost of a colour is in it.
float F(float t)
{
    constexpr int kSteps = 8192;
    constexpr float kTop = 1.25f;
    static const std::array<float, kSteps + 2> table = [] {
        std::array<float, kSteps + 2> v{};
        // Runs to kSteps + 1 because interpolation reads entry i + 1, and a t just under kTop may
        // round up to i = 8192.
        for (int i = 0; i <= kSteps + 1; ++i)
            v[i] = Exact(kTop * static_cast<float>(i) / kSteps);
        return v;
    }();
    // Written as a negation so that NaN, too, is kept away from the table index.
    if (!(t >= 0) || t >= kTop)
        return Exact(t);
    const float at = t * (kSteps / kTop);
    const int i = static_cast<int>(at);
    const float f = at - static_cast<float>(i);
    return table[i] + f * (table[i + 1] - table[i]);
}

// Undoes Exact; the branches switch at 6/29, the value Exact has at its own threshold.
float FInverse(float t)
{
    constexpr float e = 6.0f / 29.0f;
    return t > e ? t * t * t : 3 * e * e * (t - 4.0f / 29.0f);
}

// D65 white.
constexpr float kXn = 0.95047f, kZn = 1.08883f;

// Dividing by the white point makes white neutral: (1, 1, 1) gives x, y and z of 1, hence l = 100
// with a and b about 0.
Lab FromLinear(float r, float g, float b)
{
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / kXn;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / kZn;
    const float fx = F(x), fy = F(y), fz = F(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Copies the bytes because p need not be aligned for T; the value is read in the machine's byte
// order.
template <typename T>
T Load(const std::uint8_t* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

Lab LabOf(float red, float green, float blue)
{
    return FromLinear(Linear(red), Linear(green), Linear(blue));
}

Lab LabOf(Rgb colour)
{
    const auto& t = LinearTable();
    return FromLinear(t[colour.r], t[colour.g], t[colour.b]);
}

Rgb RgbOf(const Lab& colour)
{
    const float fy = (colour.l + 16) / 116;
    const float x = FInverse(fy + colour.a / 500) * kXn;
    const float y = FInverse(fy);
    const float z = FInverse(fy - colour.b / 200) * kZn;
    const float r = 3.2404542f * x - 1.5371385f * y - 0.4985314f * z;
    const float g = -0.9692660f * x + 1.8760108f * y + 0.0415560f * z;
    const float b = 0.0556434f * x - 0.2040259f * y + 1.0572252f * z;
    // Gamma clamps colours sRGB cannot show, so the cast cannot wrap: a linear 1.2 becomes 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Gamma(v) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

// The weight applies before squaring: at 0.25, a lightness gap of 40 counts as much as a gap of 10
// in a.
float Distance(const Lab& p, const Lab& q, float lightnessWeight)
{
    const float dl = (p.l - q.l) * lightnessWeight;
    const float da = p.a - q.a;
    const float db = p.b - q.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

PixelReader::PixelReader(const ImageView& image) : image_(image)
{
    if (image.format == PixelFormat::Palette8) {
        for (int i = 0; i < 256; ++i) {
            // Indexes without a palette entry become white, as in Linear01, so that At and Block
            // agree on them.
            const std::uint32_t c = i < image.paletteSize && image.palette ? image.palette[i] : 0xffffffffu;
            table_[i] = LabOf(Rgb{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                  static_cast<std::uint8_t>(c)});
        }
    } else if (image.format == PixelFormat::Grey8) {
        for (int i = 0; i < 256; ++i)
            table_[i] = LabOf(Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    }
}

// Linear light, so that a block's mean is the colour a coarser scan would have seen.
void PixelReader::Linear01(int column, int row, float& red, float& green, float& blue) const
{
    const auto& eight = LinearTable();
    const std::uint8_t* line = image_.bits + row * image_.bytesPerLine;
    switch (image_.format) {
    case PixelFormat::Palette8: {
        const std::uint32_t c = line[column] < image_.paletteSize && image_.palette ? image_.palette[line[column]] : 0xffffffffu;
        red = eight[(c >> 16) & 0xff];
        green = eight[(c >> 8) & 0xff];
        blue = eight[c & 0xff];
        return;
    }
    case PixelFormat::Grey8:
        red = green = blue = eight[line[column]];
        return;
    case PixelFormat::Grey16:
        red = green = blue = Linear16(Load<std::uint16_t>(line + 2 * column));
        return;
    case PixelFormat::Rgb32: {
        const auto c = Load<std::uint32_t>(line + 4 * column);
        red = eight[(c >> 16) & 0xff];
        green = eight[(c >> 8) & 0xff];
        blue = eight[c & 0xff];
        return;
    }
    case PixelFormat::Rgba64: {
        const std::uint8_t* p = line + 8 * column;
        red = Linear16(Load<std::uint16_t>(p));
        green = Linear16(Load<std::uint16_t>(p + 2));
        blue = Linear16(Load<std::uint16_t>(p + 4));
        return;
    }
    }
    red = green = blue = 1;
}

Lab PixelReader::At(int column, int row) const
{
    const std::uint8_t* line = image_.bits + row * image_.bytesPerLine;
    if (image_.format == PixelFormat::Palette8 || image_.format == PixelFormat::Grey8)
        return table_[line[column]];
    float r, g, b;
    Linear01(column, row, r, g, b);
    return FromLinear(r, g, b);
}

Lab PixelReader::Block(int column, int row, int size) const
{
    if (size <= 1)
        return At(column, row);
    // Clips at the right and bottom only, so column and row must not be negative. A block of 4
    // starting at column 98 of a 100-pixel-wide image spans two columns.
    const int right = std::min(column + size, image_.width);
    const int bottom = std::min(row + size, image_.height);
    float r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = row; y < bottom; ++y)
        for (int x = column; x < right; ++x) {
            float pr, pg, pb;
            Linear01(x, y, pr, pg, pb);
            r += pr;
            g += pg;
            b += pb;
            ++count;
        }
    // A block starting past the right or bottom edge holds no pixels; it counts as white instead
    // of dividing by zero.
    if (count == 0)
        return FromLinear(1, 1, 1);
    // Averaging before the conversion matters: half black, half white gives an l of about 76,
    // where the mean of the two Lab values would be 50.
    return FromLinear(r / count, g / count, b / count);
}

}  // namespace sis::trace
