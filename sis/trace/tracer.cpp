#include "sis/trace/tracer.h"

#include "sis/trace/cost_tiles.h"
#include "sis/trace/ink.h"
#include "sis/trace/lettering.h"
#include "sis/trace/path_search.h"
#include "sis/trace/thinning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sis::trace {
namespace {

// On paper, in mm.
constexpr double kStroke = 0.2;
constexpr double kLongestGap = 2.0;
constexpr double kLongestOffInk = 2.0;
constexpr double kSimplify = 0.1;
constexpr double kLongestLeg = 2.0;
constexpr double kClosest = 0.4;
constexpr double kLongestDetour = 2.5;
// The widest a letter of a name printed in the river's ink is.
constexpr double kLetter = 1.5;
// Colours nearer than this (CIELAB units) count as the same for the tiles made on them.
constexpr float kSameColour = 6;
// A resolution tag below this is no scanner's.
constexpr double kLeastScanDpi = 150;
// Above this density a coarser copy is searched first.
constexpr double kFineDpi = 500;
// The cells one search may hold (about 10 bytes each); a longer run is searched coarser first.
constexpr double kMostCells = 4e6;
// A path cell counts as on the ink from this ridge height: a faded or blurred stroke stays
// above it, paper with scanner noise below.
constexpr float kOnInk = 0.12f;

std::string Format(const char* format, double value)
{
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The scan's pixels and the map.
struct Placement {
    Transform t;
    double det = 0;

    PixelPoint ToPixel(const Point& p) const
    {
        const double x = p.x - t.c, y = p.y - t.f;
        return {(t.e * x - t.b * y) / det, (-t.d * x + t.a * y) / det};
    }
    Point ToMap(double column, double row) const
    {
        return {t.a * column + t.b * row + t.c, t.d * column + t.e * row + t.f};
    }
    double PixelSize() const { return std::sqrt(std::abs(det)); }
};

bool Usable(const ImageView& image)
{
    if (!image.bits || image.width <= 0 || image.height <= 0)
        return false;
    // Each PixelFormat's bytes a pixel, in its order.
    const int bytes[] = {1, 1, 2, 4, 8, 3};
    return std::abs(image.bytesPerLine) >= static_cast<std::ptrdiff_t>(image.width) * bytes[static_cast<int>(image.format)];
}

bool OnScan(const ImageView& image, const PixelPoint& p)
{
    return p.column > -0.5 && p.row > -0.5 && p.column < image.width - 0.5 && p.row < image.height - 0.5;
}

// The stroke's width in pixels is what every window the tracer reads is sized by: a world file
// and scale that make it absurd (a scan of 60 or 250,000 dpi) are refused, not read.
constexpr double kFewestStrokePixels = 0.5, kMostStrokePixels = 100;

Placement PlacementOf(const Transform& t)
{
    return {t, t.a * t.e - t.b * t.d};
}

// The scale the options give, else the scan's, else the default.
double ScaleOf(const Options& options, double metresPerPixel)
{
    if (options.scale > 0)
        return options.scale;
    return ScaleFromScan(options.dotsPerInch, metresPerPixel).value_or(kDefaultScale);
}

Result Refuse(Refusal refusal, int run, std::string reason)
{
    Result r;
    r.refusal = refusal;
    r.run = run;
    r.reason = std::move(reason);
    return r;
}

}  // namespace

std::optional<double> ScaleFromScan(double dotsPerInch, double metresPerPixel)
{
    // 72 and 96 are the tags image writers put in by default (a screen's), not a scanner's.
    if (!(dotsPerInch >= kLeastScanDpi) || !(metresPerPixel > 0) || !std::isfinite(dotsPerInch) ||
        !std::isfinite(metresPerPixel))
        return std::nullopt;
    const double scale = metresPerPixel * dotsPerInch / 0.0254;
    if (scale < 100 || scale > 1e7)
        return std::nullopt;
    return scale;
}

struct Tracer::State {
    ImageView image;
    Placement place;
    Options options;
    double scale = kDefaultScale;
    double mmPerPixel = 0;  // paper a pixel covers
    std::unique_ptr<CostTiles> tiles;
    // Level-0 cells no search of this trace may enter: lettering a path stepped on.
    std::vector<Cell> shut;

    double Pixels(double mm) const { return mm / mmPerPixel; }

    Result Run(std::span<const Point> clicks, const CancelToken* cancel);
    // The level-0 cells of one run, or a refusal (its run still to be set).
    std::optional<Result> Cells(Cell from, Cell to, const CancelToken* cancel, std::vector<Cell>& cells);
    // The ridge between pixels, by bilinear interpolation.
    double RidgeAt(double column, double row)
    {
        const int x = static_cast<int>(std::floor(column)), y = static_cast<int>(std::floor(row));
        const double fx = column - x, fy = row - y;
        return (1 - fy) * ((1 - fx) * tiles->Ridge(0, x, y) + fx * tiles->Ridge(0, x + 1, y)) +
               fy * ((1 - fx) * tiles->Ridge(0, x, y + 1) + fx * tiles->Ridge(0, x + 1, y + 1));
    }
    // The refusal of a path that strays, or the path as points with its short gaps bridged.
    std::optional<Result> Check(const std::vector<Cell>& cells, Cell from, Cell to, std::vector<PixelPoint>& points);
    // A run found again, the lettering its path stepped on shut, while it steps on any; the run
    // as found when the search without the lettering is refused.
    void AvoidLettering(Cell from, Cell to, const CancelToken* cancel, std::vector<Cell>& cells,
                        std::vector<PixelPoint>& points);
};

Tracer::Tracer(const ImageView& image, const Transform& transform, const Options& options)
    : state_(std::make_unique<State>())
{
    State& s = *state_;
    s.image = image;
    s.place = PlacementOf(transform);
    s.options = options;
    if (!(options.lightnessWeight > 0 && options.lightnessWeight <= 1))
        s.options.lightnessWeight = Options{}.lightnessWeight;
    s.scale = ScaleOf(options, s.place.PixelSize());
    s.mmPerPixel = s.place.PixelSize() * 1000 / s.scale;
}

Tracer::~Tracer() = default;

double Tracer::Scale() const { return state_->scale; }

Result Tracer::Trace(std::span<const Point> clicks, const CancelToken* cancel)
{
    return state_->Run(clicks, cancel);
}

Result Trace(const ImageView& image, const Transform& transform, std::span<const Point> clicks, const Options& options,
             const CancelToken* cancel)
{
    Tracer tracer(image, transform, options);
    return tracer.Trace(clicks, cancel);
}

std::optional<Rgb> LearnInk(const ImageView& image, const Transform& transform, std::span<const Point> clicks,
                            const Options& options)
{
    const Placement place = PlacementOf(transform);
    if (!Usable(image) || !(std::abs(place.det) > 0))
        return std::nullopt;
    const double stroke = kStroke / (place.PixelSize() * 1000 / ScaleOf(options, place.PixelSize()));
    if (!(stroke >= kFewestStrokePixels && stroke <= kMostStrokePixels))
        return std::nullopt;
    std::vector<PixelPoint> pixels;
    for (const Point& p : clicks) {
        const PixelPoint q = place.ToPixel(p);
        if (OnScan(image, q))
            pixels.push_back(q);
    }
    if (pixels.empty())
        return std::nullopt;
    const SheetColours colours = ColoursAround(image, pixels, stroke, static_cast<float>(options.lightnessWeight));
    if (!colours.ink)
        return std::nullopt;
    return RgbOf(*colours.ink);
}

Result Tracer::State::Run(std::span<const Point> clicks, const CancelToken* cancel)
{
    if (clicks.size() < 2)
        return Refuse(Refusal::BadInput, -1, "at least two clicks are needed");
    if (!Usable(image))
        return Refuse(Refusal::BadInput, -1, "the scan has no pixels");
    if (!(std::abs(place.det) > 0) || !std::isfinite(place.det) || !(mmPerPixel > 0))
        return Refuse(Refusal::BadInput, -1, "the world file spans no area");
    if (!(Pixels(kStroke) >= kFewestStrokePixels && Pixels(kStroke) <= kMostStrokePixels))
        return Refuse(Refusal::BadInput, -1,
                      Format("the world file's pixels do not fit the scale: 0.2 mm on paper would be %.3g pixels",
                             Pixels(kStroke)));

    std::vector<PixelPoint> pixels;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const PixelPoint p = place.ToPixel(clicks[i]);
        if (!OnScan(image, p))
            return Refuse(Refusal::OutsideScan, i == 0 ? 0 : static_cast<int>(i) - 1,
                          "click " + std::to_string(i + 1) + " is off the scan");
        pixels.push_back(p);
    }

    const float weight = static_cast<float>(options.lightnessWeight);
    const SheetColours colours = ColoursAround(image, pixels, Pixels(kStroke), weight);
    InkModel model{{}, colours.paper, weight};
    if (options.ink)
        model.ink = LabOf(*options.ink);
    else if (colours.ink)
        model.ink = *colours.ink;
    else
        return Refuse(Refusal::NoPath, 0, "there is no ink near the clicks");
    // The tiles hold while the colours stay about the same (a preview traced again and again
    // learns them anew from slightly different pixels each time); the tiles' colours are then
    // the ones traced on.
    if (!tiles || Distance(tiles->Model().ink, model.ink, 1) > kSameColour ||
        Distance(tiles->Model().paper, model.paper, 1) > kSameColour)
        tiles = std::make_unique<CostTiles>(image, model, Pixels(kStroke), options.cacheBytes);
    model = tiles->Model();

    shut.clear();
    std::vector<PixelPoint> course;
    std::vector<std::size_t> kept{0};
    for (std::size_t run = 0; run + 1 < pixels.size(); ++run) {
        const Cell from{static_cast<int>(std::lround(pixels[run].column)), static_cast<int>(std::lround(pixels[run].row))};
        const Cell to{static_cast<int>(std::lround(pixels[run + 1].column)),
                      static_cast<int>(std::lround(pixels[run + 1].row))};
        std::vector<Cell> cells;
        std::vector<PixelPoint> points;
        std::optional<Result> refused = Cells(from, to, cancel, cells);
        if (!refused)
            refused = Check(cells, from, to, points);
        if (!refused)
            AvoidLettering(from, to, cancel, cells, points);
        if (refused) {
            refused->run = static_cast<int>(run);
            return std::move(*refused);
        }
        // The clicks themselves begin and end the run.
        points.front() = pixels[run];
        points.back() = pixels[run + 1];
        if (!course.empty())
            course.pop_back();
        course.insert(course.end(), points.begin(), points.end());
        kept.push_back(course.size() - 1);
    }

    std::vector<Point> map;
    map.reserve(course.size());
    for (const PixelPoint& p : course)
        map.push_back(place.ToMap(p.column, p.row));
    const int radius = std::max(1, static_cast<int>(std::lround(Pixels(0.15))));
    map = Smooth(map, radius, kept);
    const double metresPerMm = scale / 1000;
    Result result;
    result.points = Thin(map, {kSimplify * metresPerMm, kLongestLeg * metresPerMm, kClosest * metresPerMm}, kept);
    // The clicks pass through the thinning unchanged, in order.
    for (std::size_t i = 0, k = 0; i < result.points.size() && k < kept.size(); ++i)
        if (result.points[i].x == map[kept[k]].x && result.points[i].y == map[kept[k]].y) {
            result.clickIndices.push_back(i);
            ++k;
        }
    result.ink = RgbOf(model.ink);
    return result;
}

void Tracer::State::AvoidLettering(Cell from, Cell to, const CancelToken* cancel, std::vector<Cell>& cells,
                                   std::vector<PixelPoint>& points)
{
    for (int round = 0; round < 2; ++round) {
        const std::vector<Cell> letters = LetteringOnPath(*tiles, cells, Pixels(kStroke), Pixels(kLetter));
        if (letters.empty())
            return;
        const std::size_t before = shut.size();
        shut.insert(shut.end(), letters.begin(), letters.end());
        std::vector<Cell> again;
        std::vector<PixelPoint> againPoints;
        std::optional<Result> refused = Cells(from, to, cancel, again);
        if (!refused)
            refused = Check(again, from, to, againPoints);
        if (refused) {
            shut.resize(before);
            return;
        }
        cells = std::move(again);
        points = std::move(againPoints);
    }
}

std::optional<Result> Tracer::State::Cells(Cell from, Cell to, const CancelToken* cancel, std::vector<Cell>& cells)
{
    const double straight = std::hypot(to.x - from.x, to.y - from.y);
    const double margin = Pixels(kLongestGap);
    auto cellsAt = [&](int level) {
        const double reach = (kLongestDetour * straight + 2 * margin) / (1 << level);
        return reach * reach;
    };
    int level = 25.4 / mmPerPixel > kFineDpi ? 1 : 0;
    while (level < 3 && cellsAt(level) > kMostCells)
        ++level;
    if (cellsAt(level) > kMostCells)
        return Refuse(Refusal::NoPath, 0,
                      Format("the clicks lie too far apart to trace between (%.0f mm on paper)", straight * mmPerPixel));

    auto ended = [&](SearchEnd end) -> std::optional<Result> {
        if (end == SearchEnd::Cancelled)
            return Refuse(Refusal::Cancelled, 0, "cancelled");
        if (end == SearchEnd::NoPath)
            return Refuse(Refusal::NoPath, 0, "nothing joins the clicks within the corridor searched");
        return std::nullopt;
    };
    if (level == 0) {
        Corridor corridor = Ellipse(*tiles, 0, from, to, kLongestDetour, margin);
        Shut(corridor, shut, from, to);
        return ended(Search(*tiles, corridor, from, to, cancel, cells));
    }
    const int f = 1 << level;
    const Cell coarseFrom{from.x / f, from.y / f}, coarseTo{to.x / f, to.y / f};
    std::vector<Cell> coarse;
    Corridor wide = Ellipse(*tiles, level, coarseFrom, coarseTo, kLongestDetour, margin / f + 1);
    Shut(wide, shut, coarseFrom, coarseTo);
    if (auto refused = ended(Search(*tiles, wide, coarseFrom, coarseTo, cancel, coarse)))
        return refused;
    // The coarse path lies within about a coarse pixel of the ridge; the fine search keeps near it.
    const int radius = static_cast<int>(std::ceil(Pixels(kStroke) / 2)) + 2 * f;
    Corridor band = Band(*tiles, 0, coarse, level, radius);
    for (const Cell& end : {from, to})
        for (int dy = -f; dy <= f; ++dy)
            for (int dx = -f; dx <= f; ++dx) {
                const int x = end.x + dx - band.left, y = end.y + dy - band.top;
                if (x >= 0 && y >= 0 && x < band.width && y < band.height)
                    band.allowed[static_cast<std::size_t>(y) * band.width + x] = 1;
            }
    Shut(band, shut, from, to);
    return ended(Search(*tiles, band, from, to, cancel, cells));
}

std::optional<Result> Tracer::State::Check(const std::vector<Cell>& cells, Cell from, Cell to,
                                           std::vector<PixelPoint>& points)
{
    points.clear();
    for (const Cell& c : cells)
        points.push_back({static_cast<double>(c.x), static_cast<double>(c.y)});
    std::vector<double> along(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + std::hypot(points[i].column - points[i - 1].column, points[i].row - points[i - 1].row);

    const double straight = std::hypot(to.x - from.x, to.y - from.y);
    if (straight > Pixels(kLongestGap) && along.back() > kLongestDetour * straight)
        return Refuse(Refusal::Detour, 0,
                      Format("the course found runs %.1f times the straight distance (at most 2.5)", along.back() / straight));

    std::vector<float> ridge;
    for (const Cell& c : cells)
        ridge.push_back(tiles->Ridge(0, c.x, c.y));
    // Runs of cells below `threshold`, as (the cell before, the cell after), ends clipped.
    auto below = [&](float threshold) {
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (std::size_t i = 0; i < cells.size();) {
            if (ridge[i] >= threshold) {
                ++i;
                continue;
            }
            const std::size_t first = i == 0 ? 0 : i - 1;
            while (i < cells.size() && ridge[i] < threshold)
                ++i;
            runs.push_back({first, std::min(i, cells.size() - 1)});
        }
        return runs;
    };
    auto chordOf = [&](std::size_t a, std::size_t b) {
        return std::hypot(points[b].column - points[a].column, points[b].row - points[a].row);
    };

    // Stretches off the ink: a long straight one is a gap, a long winding one a course gone
    // astray.
    for (const auto& [first, last] : below(kOnInk)) {
        const double length = along[last] - along[first];
        const double chord = chordOf(first, last);
        const bool straight = length <= 1.2 * chord + 2;
        if (straight && chord * mmPerPixel > kLongestGap)
            return Refuse(Refusal::GapTooLong, 0,
                          Format("a gap of %.1f mm on paper without ink (at most 2 mm is bridged)", chord * mmPerPixel));
        if (!straight && length * mmPerPixel > kLongestOffInk)
            return Refuse(Refusal::LeftInk, 0,
                          Format("the course leaves the ink for %.1f mm on paper (at most 2 mm)", length * mmPerPixel));
    }

    // Stretches of weak ink within the run (a label's halo, a bridge and the blur of its
    // casing) are bridged by a smooth curve between the strong ink on either side: through
    // them the cheapest path hugs whatever edge is least dear, not the river's course.
    std::vector<float> sorted = ridge;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const float weak = std::max(kOnInk, 0.4f * sorted[sorted.size() / 2]);
    // A bridge's ends are moved out onto strong ink (up to three strokes' widths): the weak ink
    // at its edges is the stroke's blurred tail beside what crosses it, often off its middle.
    const float strong = 0.75f * sorted[sorted.size() / 2];
    const double reach = 3 * Pixels(kStroke);
    std::vector<std::pair<std::size_t, std::size_t>> bridges;
    for (auto [first, last] : below(weak))
        if (first > 0 && last + 1 < cells.size() && last - first > 2 &&
            (along[last] - along[first]) * mmPerPixel <= kLongestGap + 1) {
            const std::size_t a = first, b = last;
            while (first > 1 && ridge[first] < strong && along[a] - along[first - 1] <= reach)
                --first;
            while (last + 2 < cells.size() && ridge[last] < strong && along[last + 1] - along[b] <= reach)
                ++last;
            if (!bridges.empty() && first <= bridges.back().second)
                bridges.back().second = last;  // two weak stretches a stroke apart are one gap
            else
                bridges.push_back({first, last});
        }

    // On the ink, each point moves across the path to the ridge's crest, found between the
    // pixels by a parabola through the ridge at the point and a pixel to either side.
    std::vector<bool> bridged(points.size(), false);
    for (const auto& [a, b] : bridges)
        for (std::size_t k = a; k <= b; ++k)
            bridged[k] = true;
    const std::vector<PixelPoint> onPixels = points;
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        if (bridged[k] || ridge[k] < kOnInk)
            continue;
        const PixelPoint& u = onPixels[k >= 2 ? k - 2 : 0];
        const PixelPoint& v = onPixels[std::min(points.size() - 1, k + 2)];
        const double dx = v.column - u.column, dy = v.row - u.row, n = std::hypot(dx, dy);
        if (n == 0)
            continue;
        const double nx = -dy / n, ny = dx / n;
        const PixelPoint& p = onPixels[k];
        const double r0 = RidgeAt(p.column, p.row), rm = RidgeAt(p.column - nx, p.row - ny),
                     rp = RidgeAt(p.column + nx, p.row + ny);
        const double curve = rm - 2 * r0 + rp;
        if (curve >= 0)
            continue;  // no crest here
        const double shift = std::clamp(0.5 * (rm - rp) / curve, -1.0, 1.0);
        points[k] = {p.column + shift * nx, p.row + shift * ny};
    }

    // A bridge: the cubic that leaves and meets the ink along its own direction.
    const std::size_t lead = static_cast<std::size_t>(std::max(2.0, 2 * Pixels(kStroke)));
    for (const auto& [a, b] : bridges) {
        const PixelPoint p0 = points[a], p1 = points[b];
        const PixelPoint before = points[a >= lead ? a - lead : 0];
        const PixelPoint after = points[std::min(points.size() - 1, b + lead)];
        const double chord = std::hypot(p1.column - p0.column, p1.row - p0.row);
        auto unit = [&](const PixelPoint& u, const PixelPoint& v) {
            const double dx = v.column - u.column, dy = v.row - u.row, n = std::hypot(dx, dy);
            return n > 0 ? PixelPoint{dx / n * chord, dy / n * chord} : PixelPoint{p1.column - p0.column, p1.row - p0.row};
        };
        const PixelPoint t0 = unit(before, p0), t1 = unit(p1, after);
        for (std::size_t k = a + 1; k < b; ++k) {
            const double t = (along[k] - along[a]) / (along[b] - along[a]);
            const double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t;
            const double h01 = -2 * t * t * t + 3 * t * t, h11 = t * t * t - t * t;
            points[k] = {h00 * p0.column + h10 * t0.column + h01 * p1.column + h11 * t1.column,
                         h00 * p0.row + h10 * t0.row + h01 * p1.row + h11 * t1.row};
        }
    }
    return std::nullopt;
}

}  // namespace sis::trace
