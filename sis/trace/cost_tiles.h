#pragma once
// The cost of stepping on each pixel of a scan, made tile by tile where a search asks for it and
// kept in a cache of bounded size. A pixel's ink likeness (near 1 on the river's colour, near 0
// on paper, text, roads and contours) is blurred across about the stroke's width, so that it
// peaks along the stroke's middle: the ridge a path keeps to. Coarser levels read blocks of
// 2^level pixels, for a search over a half- or quarter-size copy of the scan.

#include "sis/trace/colour.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace sis::trace {

// What the river's ink and the paper look like, and how far a colour may stray from the ink.
struct InkModel {
    Lab ink;
    Lab paper;
    float lightnessWeight = 0.25f;

    // 1 on the ink, falling towards 0 as a colour nears the paper's distance from it.
    float Likeness(const Lab& colour) const;
    // 0 for a colour no darker than the ink (give or take a scanner's noise), towards 1 for one
    // much darker (black on a grey scan).
    float Darker(const Lab& colour) const;
    // How far the colour's lightness lies from the paper's towards the ink's (0..1), whatever
    // its hue; 0 for a colour much darker than the ink.
    float Darkness(const Lab& colour) const;
};

class CostTiles {
public:
    static constexpr int kTile = 64;
    // The cost of a pixel off the ink; on the ridge it is 1.
    static constexpr float kLogMaxCost = 5;  // paper costs 2^5 of the ridge

    CostTiles(const ImageView& image, const InkModel& model, double strokePixels, std::size_t cacheBytes);

    int Width(int level) const;
    int Height(int level) const;

    // The ridge's height at (x, y) of `level`: about 1 in a stroke's middle, 0 far from ink.
    float Ridge(int level, int x, int y);
    float Cost(int level, int x, int y) { return CostOf(Ridge(level, x, y)); }
    // Falling by a like factor for each step up the ridge, so that faint ink still costs well
    // below paper while the stroke's middle costs least.
    static float CostOf(float ridge) { return std::exp2(kLogMaxCost * (1 - ridge)); }

    const InkModel& Model() const { return model_; }
    // The bytes the tiles take now.
    std::size_t Bytes() const { return tiles_ * kTile * kTile * sizeof(float); }

private:
    struct Level {
        int width = 0, height = 0, columns = 0, rows = 0;
        std::vector<std::unique_ptr<float[]>> tiles;
        std::vector<std::uint64_t> used;
    };

    float* Tile(int level, int column, int row);
    bool Achromatic() const;
    void Make(int level, int column, int row, float* out);
    void Evict();

    ImageView image_;
    PixelReader reader_;
    InkModel model_;
    double strokePixels_;
    std::size_t maxTiles_;
    std::size_t tiles_ = 0;
    std::uint64_t clock_ = 0;
    std::vector<Level> levels_;
    std::vector<float> scratch_;
};

}  // namespace sis::trace
