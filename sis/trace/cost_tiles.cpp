#include "sis/trace/cost_tiles.h"

#include <algorithm>
#include <cmath>

namespace sis::trace {
namespace {

constexpr int kLevels = 4;

// The least (or the most) of each pixel's square of `radius` in a `side` x `side` array, in
// place, in two passes through `scratch`; the square is cut at the array's edges.
void Extreme(float* values, float* scratch, int side, int radius, bool most)
{
    auto pick = [most](float a, float b) { return most ? std::max(a, b) : std::min(a, b); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float v = values[y * side + x];
            for (int k = std::max(0, x - radius); k <= std::min(side - 1, x + radius); ++k)
                v = pick(v, values[y * side + k]);
            scratch[y * side + x] = v;
        }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float v = scratch[y * side + x];
            for (int k = std::max(0, y - radius); k <= std::min(side - 1, y + radius); ++k)
                v = pick(v, scratch[k * side + x]);
            values[y * side + x] = v;
        }
}

// `in` smoothed by [1 2 1] each way into `out` (against a scanner's noise); all side x side.
void Smooth(const float* in, float* out, float* scratch, int side)
{
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float* row = in + y * side;
            scratch[y * side + x] = (row[std::max(0, x - 1)] + 2 * row[x] + row[std::min(side - 1, x + 1)]) * 0.25f;
        }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            out[y * side + x] = (scratch[std::max(0, y - 1) * side + x] + 2 * scratch[y * side + x] +
                                 scratch[std::min(side - 1, y + 1) * side + x]) * 0.25f;
}

// How far across a line, in strokes, its darkness is compared with its middle's.
constexpr double kGateReach = 0.4;

// Keeps the likeness only on lines about as wide as the stroke, whatever their darkness. At
// each pixel the least likeness on a circle of `reach` pixels round it, over its own (a
// smoothed copy of both), is how much of the line's middle is left that far across it: about
// 0.7 for the stroke of a scan blurred as scanners blur, about 0.45 for a line half its width,
// alike for a faded stroke and a dark one. That fraction gates the pixel; the gate is then
// widened by `grow` pixels so that the whole stroke keeps its likeness, not its middle alone.
// `likeness` is side x side; `smooth` and `gate` are scratch of that size.
void WidthGate(float* likeness, float* smooth, float* gate, int side, double reach, int grow)
{
    Smooth(likeness, smooth, gate, side);
    constexpr int kDirections = 16;
    float dx[kDirections], dy[kDirections];
    for (int k = 0; k < kDirections; ++k) {
        dx[k] = static_cast<float>(reach * std::cos(2 * 3.14159265358979 * k / kDirections));
        dy[k] = static_cast<float>(reach * std::sin(2 * 3.14159265358979 * k / kDirections));
    }
    auto at = [&](float x, float y) {
        x = std::clamp(x, 0.0f, side - 1.001f);
        y = std::clamp(y, 0.0f, side - 1.001f);
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        const float fx = x - ix, fy = y - iy;
        const float* p = smooth + iy * side + ix;
        return (1 - fy) * ((1 - fx) * p[0] + fx * p[1]) + fy * ((1 - fx) * p[side] + fx * p[side + 1]);
    };
    // The fraction left where the gate shuts (a line about half the stroke's width) and where it
    // opens fully (the stroke); between the two the scanner's noise spreads either.
    constexpr float kThin = 0.5f, kFull = 0.7f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float middle = smooth[y * side + x];
            float g = 0;
            if (middle > 0.05f) {
                float least = middle;
                for (int k = 0; k < kDirections; ++k)
                    least = std::min(least, at(x + dx[k], y + dy[k]));
                g = std::clamp((least / middle - kThin) / (kFull - kThin), 0.0f, 1.0f);
            }
            gate[y * side + x] = g;
        }
    if (grow > 0)
        Extreme(gate, smooth, side, grow, true);
    for (int i = 0; i < side * side; ++i)
        likeness[i] *= gate[i];
}

// Where the ink has a hue, the hue tells the ink from other inks and the lightness tells where
// on the scan it lies: a scan's colour is often kept at half the resolution of its lightness
// (and coarser still where it was compressed hard), so that a thin stroke's hue is smeared and
// shifted by a pixel while its lightness keeps its place. The likeness, smoothed over a couple
// of pixels, only gates (a faded stroke part way, other inks not at all); within the gate each
// pixel weighs as its `darkness`. `likeness` and `darkness` are side x side; `scratch` and
// `hue` too.
void PlaceByLightness(float* likeness, const float* darkness, float* scratch, float* hue, int side)
{
    Smooth(likeness, hue, scratch, side);
    constexpr float kFullHue = 0.5f;  // a likeness that counts as the ink's own hue
    for (int i = 0; i < side * side; ++i)
        likeness[i] = std::min(1.0f, hue[i] / kFullHue) * darkness[i];
}

// Below 1 and rising everywhere: a stroke wider or darker than expected keeps its highest ridge
// in its middle instead of a flat top a path could wander across.
float Saturate(float v)
{
    return v <= 0.8f ? v : 1 - 0.2f * std::exp(-(v - 0.8f) / 0.2f);
}

}  // namespace

float InkModel::Darker(const Lab& colour) const
{
    const float past = std::max(0.0f, ink.l - colour.l - 10) / 15;
    return 1 - std::exp(-past * past);
}

float InkModel::Darkness(const Lab& colour) const
{
    const float span = paper.l - ink.l;
    if (!(span > 1))
        return Likeness(colour);
    return std::clamp((paper.l - colour.l) / span, 0.0f, 1.0f) * (1 - Darker(colour));
}

float InkModel::Likeness(const Lab& colour) const
{
    // How far the colour lies from the paper towards the ink (0 paper, 1 ink): a faded stroke
    // or a stroke's blurred edge lies part way. Colours off that line (black, brown, the yellow
    // of a road) and colours much darker than the ink (black on a grey scan) are no ink at all.
    const float w = lightnessWeight;
    const float ul = (ink.l - paper.l) * w, ua = ink.a - paper.a, ub = ink.b - paper.b;
    const float vl = (colour.l - paper.l) * w, va = colour.a - paper.a, vb = colour.b - paper.b;
    const float span2 = std::max(ul * ul + ua * ua + ub * ub, 16.0f);
    const float t = (vl * ul + va * ua + vb * ub) / span2;
    if (t <= 0)
        return 0;
    const float pl = vl - t * ul, pa = va - t * ua, pb = vb - t * ub;
    // Off the line, a colour is judged against at least a strong ink's contrast: on a scan that
    // washed the ink out to grey, a faded stroke's blue still counts.
    // Beyond the ink along about its line lies a stronger stroke of it (a scan that washed the
    // learned ink out): its stray is judged as if brought back to the ink's distance.
    const float off = std::sqrt((pl * pl + pa * pa + pb * pb) / std::max(span2, 625.0f)) / 0.35f / std::max(1.0f, t);
    return std::min(t, 1.0f) * std::exp(-off * off) * (1 - Darker(colour));
}

CostTiles::CostTiles(const ImageView& image, const InkModel& model, double strokePixels, std::size_t cacheBytes)
    : image_(image), reader_(image), model_(model), strokePixels_(strokePixels),
      maxTiles_(std::max<std::size_t>(16, cacheBytes / (kTile * kTile * sizeof(float))))
{
    for (int level = 0; level < kLevels; ++level) {
        Level l;
        l.width = (image.width + (1 << level) - 1) >> level;
        l.height = (image.height + (1 << level) - 1) >> level;
        l.columns = (l.width + kTile - 1) / kTile;
        l.rows = (l.height + kTile - 1) / kTile;
        l.tiles.resize(static_cast<std::size_t>(l.columns) * l.rows);
        l.used.resize(l.tiles.size());
        levels_.push_back(std::move(l));
    }
}

bool CostTiles::Achromatic() const
{
    return std::hypot(model_.ink.a - model_.paper.a, model_.ink.b - model_.paper.b) < 12;
}

int CostTiles::Width(int level) const { return levels_[level].width; }
int CostTiles::Height(int level) const { return levels_[level].height; }

float CostTiles::Ridge(int level, int x, int y)
{
    if (x < 0 || y < 0 || x >= levels_[level].width || y >= levels_[level].height)
        return 0;
    const float* tile = Tile(level, x / kTile, y / kTile);
    return tile[(y % kTile) * kTile + x % kTile];
}

float* CostTiles::Tile(int level, int column, int row)
{
    Level& l = levels_[level];
    const std::size_t index = static_cast<std::size_t>(row) * l.columns + column;
    l.used[index] = ++clock_;
    if (!l.tiles[index]) {
        if (tiles_ >= maxTiles_)
            Evict();
        l.tiles[index] = std::make_unique<float[]>(kTile * kTile);
        ++tiles_;
        Make(level, column, row, l.tiles[index].get());
    }
    return l.tiles[index].get();
}

// Drops the least recently used quarter of the tiles.
void CostTiles::Evict()
{
    std::vector<std::uint64_t> stamps;
    for (const Level& l : levels_)
        for (std::size_t i = 0; i < l.tiles.size(); ++i)
            if (l.tiles[i])
                stamps.push_back(l.used[i]);
    if (stamps.empty())
        return;
    auto cut = stamps.begin() + static_cast<std::ptrdiff_t>(stamps.size() / 4);
    std::nth_element(stamps.begin(), cut, stamps.end());
    const std::uint64_t oldest = *cut;
    for (Level& l : levels_)
        for (std::size_t i = 0; i < l.tiles.size(); ++i)
            if (l.tiles[i] && l.used[i] <= oldest) {
                l.tiles[i].reset();
                --tiles_;
            }
}

void CostTiles::Make(int level, int column, int row, float* out)
{
    const Level& l = levels_[level];
    const int block = 1 << level;
    // A blur of about half the stroke's width leaves the stroke's middle highest; its height
    // there, for a stroke of the expected width, scales the ridge to about 1.
    const double stroke = std::max(1.0, strokePixels_ / block);
    const double sigma = std::max(0.6, stroke / 2);
    const int halo = static_cast<int>(std::ceil(2.5 * sigma));
    const double peak = std::erf(stroke / (2 * std::sqrt(2.0) * sigma));
    std::vector<float> kernel(2 * halo + 1);
    double sum = 0;
    for (int i = -halo; i <= halo; ++i)
        sum += kernel[i + halo] = static_cast<float>(std::exp(-0.5 * i * i / (sigma * sigma)));
    for (float& k : kernel)
        k = static_cast<float>(k / sum / peak);

    // Where the ink has no hue of its own (a grey scan), a thin dark line (a contour, the grid)
    // blurs to the river's very grey, and a faded stretch of the river is paler than either:
    // neither darkness nor its sum across the line tells them apart, only the line's width
    // against its own darkness does (WidthGate). Its margin is read and then left out.
    const double reach = Achromatic() ? kGateReach * stroke : 0;
    const int grow = Achromatic() ? static_cast<int>(std::ceil(stroke / 2)) : 0;
    const int gateMargin = Achromatic() ? static_cast<int>(std::ceil(reach)) + 2 + grow : 1;
    const int pad = halo + gateMargin;
    const int side = kTile + 2 * pad;
    const int left = column * kTile - pad;
    const int top = row * kTile - pad;
    scratch_.assign(static_cast<std::size_t>(side) * side * 4, 0.0f);
    float* likeness = scratch_.data();
    float* across = likeness + side * side;
    // Each pixel's lightness: on a hueless ink 1 where it is plainly darker than the ink, else
    // how far it lies from the paper's towards the ink's.
    float* shade = across + 2 * side * side;
    for (int y = 0; y < side; ++y) {
        const int ly = top + y;
        if (ly < 0 || ly >= l.height)
            continue;
        for (int x = 0; x < side; ++x) {
            const int lx = left + x;
            if (lx < 0 || lx >= l.width)
                continue;
            const Lab colour = reader_.Block(lx * block, ly * block, block);
            likeness[y * side + x] = model_.Likeness(colour);
            shade[y * side + x] = Achromatic() ? std::clamp((model_.ink.l - colour.l - 8) / 10, 0.0f, 1.0f)
                                                : model_.Darkness(colour);
        }
    }
    if (!Achromatic())
        PlaceByLightness(likeness, shade, across, across + side * side, side);
    else {
        // The blurred edge of a line darker than the ink (a road, a black name) passes through
        // the ink's grey: within a stroke of such a line nothing is ink.
        Extreme(shade, across, side, grow, true);
        for (int i = 0; i < side * side; ++i)
            likeness[i] *= 1 - shade[i];
        WidthGate(likeness, across, shade, side, reach, grow);
    }
    likeness += static_cast<std::size_t>(gateMargin) * side + gateMargin;

    for (int y = 0; y < kTile + 2 * halo; ++y)
        for (int x = halo; x < halo + kTile; ++x) {
            float v = 0;
            for (int k = -halo; k <= halo; ++k)
                v += kernel[k + halo] * likeness[y * side + x + k];
            across[y * side + x] = v;
        }
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float v = 0;
            for (int k = -halo; k <= halo; ++k)
                v += kernel[k + halo] * across[(y + halo + k) * side + x + halo];
            out[y * kTile + x] = Saturate(v);
        }
}

}  // namespace sis::trace
