#include "sis/trace/ink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sis::trace {
namespace {

Lab Median(std::vector<Lab>& colours)
{
    auto mid = [&](auto member) {
        std::vector<float> v;
        v.reserve(colours.size());
        for (const Lab& c : colours)
            v.push_back(c.*member);
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {mid(&Lab::l), mid(&Lab::a), mid(&Lab::b)};
}

// A stroke crossing the window round a click fills about a third of it (the window is four
// strokes wide, and at least nine pixels against a thin stroke's blur); something filling more
// than this lies wider than a stroke.
constexpr double kWideFill = 0.7;

}  // namespace

SheetColours ColoursAround(const ImageView& image, std::span<const PixelPoint> clicks, double reach, float lightnessWeight)
{
    const PixelReader reader(image);
    SheetColours out;
    // The paper: the middle colour of a wide neighbourhood, which paper fills mostly.
    const int wide = static_cast<int>(std::ceil(std::max(8.0, 8 * reach)));
    const int step = std::max(1, wide / 16);
    std::vector<Lab> around;
    for (const PixelPoint& click : clicks) {
        const int cx = static_cast<int>(std::lround(click.column)), cy = static_cast<int>(std::lround(click.row));
        for (int y = cy - wide; y <= cy + wide; y += step)
            for (int x = cx - wide; x <= cx + wide; x += step)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height)
                    around.push_back(reader.At(x, y));
    }
    if (around.empty())
        return out;
    out.paper = Median(around);

    // The ink: near each click, the pixels that stand farthest from the paper, the nearer the
    // click the likelier; their middle colour over all clicks, so a click beside a label or a
    // contour is outvoted. A click on something much wider than a stroke (a road's fill, a
    // bridge) is filled all round by its colour: it votes only when no click lies on a stroke.
    const int near = static_cast<int>(std::ceil(std::max(2.0, 1.5 * reach)));
    std::vector<Lab> inks, wideInks;
    for (const PixelPoint& click : clicks) {
        const int cx = static_cast<int>(std::lround(click.column)), cy = static_cast<int>(std::lround(click.row));
        std::vector<std::pair<float, Lab>> scored;
        for (int y = cy - near; y <= cy + near; ++y)
            for (int x = cx - near; x <= cx + near; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                const Lab c = reader.At(x, y);
                const float contrast = Distance(c, out.paper, lightnessWeight);
                const float off = static_cast<float>(std::hypot(x - click.column, y - click.row) / (near + 1));
                scored.push_back({contrast * (1 - 0.5f * off), c});
            }
        if (scored.empty())
            continue;
        std::sort(scored.begin(), scored.end(), [](const auto& p, const auto& q) { return p.first > q.first; });
        const std::size_t take = std::max<std::size_t>(1, scored.size() / 10);
        // How much of a window two strokes round the click stands as far from the paper as half
        // the strongest pixels.
        std::size_t filled = 0, all = 0;
        const float half = 0.5f * Distance(scored[take / 2].second, out.paper, lightnessWeight);
        const int wideNear = static_cast<int>(std::ceil(std::max(4.0, 2 * reach)));
        for (int y = cy - wideNear; y <= cy + wideNear; ++y)
            for (int x = cx - wideNear; x <= cx + wideNear; ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                    ++all;
                    filled += Distance(reader.At(x, y), out.paper, lightnessWeight) >= half ? 1 : 0;
                }
        std::vector<Lab>& to = filled > kWideFill * static_cast<double>(all) ? wideInks : inks;
        // Further from paper than scanner noise, judged on the whole distance: on a grey scan
        // the lightness is all there is, and a faded stroke stands clear of the noise by it.
        for (std::size_t i = 0; i < take; ++i)
            if (Distance(scored[i].second, out.paper, 1) >= 8)
                to.push_back(scored[i].second);
    }
    if (!inks.empty())
        out.ink = Median(inks);
    else if (!wideInks.empty())
        out.ink = Median(wideInks);
    return out;
}

}  // namespace sis::trace
