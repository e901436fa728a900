/*
 * Turns four clicked corners and their typed angles into a world file fit, or into a message
 * saying why not. PlaceScan reads and converts each corner, fits them together and accepts the fit
 * by its residuals, orientation and squareness. When it refuses, the helpers refit the same
 * corners in other orders, then with one left out, to name the likeliest mistake. Throughout,
 * index i is the corner kCornerNames[i]; an Order gives, for each typed corner, the index of the
 * click paired with it.
 */
#include "sis/placing/scan_placing.h"

#include "sis/placing/angle_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sis::placing {
namespace {

using Order = std::array<int, 4>;

std::string Figure(double value, int decimals)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Padded to `width` characters as a terminal shows them (a mark such as ° is one).
std::string Padded(std::string text, std::size_t width)
{
    // Counts the bytes that do not continue a UTF-8 character. 36°05′00″N is 15 bytes but 10
    // characters, so a width of 14 adds 4 blanks, where printf's own %-14s would add none.
    const auto shown = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xc0) != 0x80; }));
    return text.append(width > shown ? width - shown : 0, ' ');
}

std::string Corner(int i) { return std::string(kCornerNames[static_cast<std::size_t>(i)]); }

double WorstPixels(const WorldFit& fit)
{
    double worst = 0;
    for (const Residual& r : fit.residuals)
        worst = std::max(worst, r.pixels);
    return worst;
}

bool Acceptable(const WorldFit& fit, double tolerance)
{
    return WorstPixels(fit) <= tolerance && !fit.mirrored && fit.unsquareness <= kMaxUnsquareness;
}

std::array<ControlPoint, 4> Paired(const std::array<PixelPosition, 4>& pixels, const std::array<geometry::MapPoint, 4>& maps,
                                   const Order& order)
{
    std::array<ControlPoint, 4> points;
    // Only the pixels are reordered; the map positions stay in corner order, so residual i belongs
    // to typed corner i.
    for (std::size_t i = 0; i < 4; ++i)
        points[i] = {pixels[static_cast<std::size_t>(order[i])], maps[i]};
    return points;
}

// Clicked in another order than typed: the order, fewest corners moved first, that fits.
std::optional<std::string> WrongOrder(const std::array<PixelPosition, 4>& pixels,
                                      const std::array<geometry::MapPoint, 4>& maps, double tolerance)
{
    std::vector<Order> orders;
    Order order{0, 1, 2, 3};
    // Starting from the sorted order, this visits the 23 others; the order as clicked is left out,
    // its fit having been refused already.
    while (std::next_permutation(order.begin(), order.end()))
        orders.push_back(order);
    const auto moved = [](const Order& o) {
        int count = 0;
        for (int i = 0; i < 4; ++i)
            count += o[static_cast<std::size_t>(i)] != i;
        return count;
    };
    // A rectangle can fit upside down as well, so more than one order may pass; the one that moves
    // fewest corners is the likelier slip and must be tried first.
    std::stable_sort(orders.begin(), orders.end(), [&](const Order& l, const Order& r) { return moved(l) < moved(r); });
    for (const Order& o : orders) {
        std::string error;
        const auto points = Paired(pixels, maps, o);
        const auto fit = FitWorldFile(points, error);
        if (!fit || !Acceptable(*fit, tolerance))
            continue;
        std::string why = "the corners are in another order on the scan than typed:";
        const char* separator = " ";
        for (int i = 0; i < 4; ++i)
            if (o[static_cast<std::size_t>(i)] != i) {
                // With o = {1, 0, 2, 3} this says that the point clicked as the lower-right corner
                // is the lower-left one, and the other way round.
                why += separator + ("the point clicked as the " + Corner(o[static_cast<std::size_t>(i)]) +
                                    " corner is the " + Corner(i) + " one");
                separator = ", ";
            }
        return why + "; click them counter-clockwise from the lower-left";
    }
    return std::nullopt;
}

// One corner wrong: the three others, fitted alone, give square pixels; any three with the
// wrong one among them do not. The distance of the wrong one from where the others place it.
std::string WrongCorner(const std::array<ControlPoint, 4>& points, const WorldFit& fit, double tolerance)
{
    int wrong = -1;
    double best = 0;
    std::optional<WorldFit> bestFit;
    // Three points fix an affine map exactly, so their residuals are about 0 and tell nothing; the
    // squareness of the pixels is what ranks the four candidates.
    for (int left = 0; left < 4; ++left) {
        std::vector<ControlPoint> others;
        for (int i = 0; i < 4; ++i)
            if (i != left)
                others.push_back(points[static_cast<std::size_t>(i)]);
        std::string error;
        const auto three = FitWorldFile(others, error);
        // Three corners on one line give no fit, and a mirrored fit cannot vouch for the fourth.
        if (!three || three->mirrored)
            continue;
        if (wrong < 0 || three->unsquareness < best) {
            wrong = left;
            best = three->unsquareness;
            bestFit = three;
        }
    }
    const std::string worst = "the worst residual is " + Figure(WorstPixels(fit), 1) + " px, beyond the tolerance of " +
                              Figure(tolerance, 1) + " px";
    if (wrong < 0)
        return "no three of the corners fit together (" + worst + ")";
    const ControlPoint& p = points[static_cast<std::size_t>(wrong)];
    const WorldFile& w = bestFit->world;
    const geometry::MapPoint expected = MapPosition(w, p.pixel);
    const double dx = p.map.x - expected.x, dy = p.map.y - expected.y;
    const double area = w.a * w.e - w.b * w.d;
    const double metres = std::hypot(dx, dy);
    // The map offset taken back to pixels by the inverse of the world file's linear part. With a =
    // 2.5, e = -2.5, b = d = 0 and dx = 50, dy = 0, area is -6.25 and the distance 20 px.
    // FitWorldFile gives no fit whose area is 0.
    const double pixels = std::hypot((w.e * dx - w.b * dy) / area, (w.a * dy - w.d * dx) / area);
    return "the " + Corner(wrong) + " corner lies " + Figure(pixels, 1) + " px (" + Figure(metres, 1) +
           " m) from where the other three place it: a digit typed wrong, or the corner clicked in the wrong place (" +
           worst + ")";
}

std::string Refusal(const std::array<PixelPosition, 4>& pixels, const std::array<geometry::MapPoint, 4>& maps,
                    const WorldFit& fit, double tolerance)
{
    // Asked first, because swapped corners also give large residuals and would otherwise be
    // reported as one wrong corner.
    if (auto order = WrongOrder(pixels, maps, tolerance))
        return *order;
    if (WorstPixels(fit) > tolerance)
        return WrongCorner(Paired(pixels, maps, {0, 1, 2, 3}), fit, tolerance);
    if (fit.mirrored)
        return "the fit would show the scan mirrored: the corners are clicked in one order and typed in the other";
    // Reached when only the squareness was unacceptable. For sides s and t, unsquareness is (s -
    // t) / (s + t), so this gets s / t back: 0.02 gives 1.02 / 0.98, about 4 % longer.
    const double ratio = (1 + fit.unsquareness) / (1 - fit.unsquareness);
    return "the fit would make the scan's pixels " + Figure((ratio - 1) * 100, 0) +
           " % longer one way than the other: a corner is typed or clicked wrong";
}

}  // namespace

std::optional<SheetSpan> SpanOf(StandardSheet sheet)
{
    switch (sheet) {
    case StandardSheet::None: return std::nullopt;
    case StandardSheet::Sheet25000: return SheetSpan{5, 7.5};
    case StandardSheet::Sheet50000: return SheetSpan{10, 15};
    }
    return std::nullopt;
}

PlacingOutcome PlaceScan(const PlacingInput& input, CoordinateConverter& converter)
{
    // The verdict starts as BadInput, so the early returns below leave it alone.
    PlacingOutcome outcome;
    const auto span = SpanOf(input.sheet);
    std::array<PixelPosition, 4> pixels;
    std::array<geometry::MapPoint, 4> maps;
    std::string firstProblem;
    const auto problem = [&](std::string why) {
        // The first problem is the one told, but the loop goes on, so that the outcome holds each
        // corner that could be read.
        if (firstProblem.empty())
            firstProblem = std::move(why);
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const CornerEntry& entry = input.corners[i];
        const std::string name = Corner(static_cast<int>(i));
        // A missing click does not end the corner's turn: its latitude and longitude are still
        // read and converted.
        if (!entry.pixel)
            problem("the " + name + " corner is not clicked on the scan");
        else
            pixels[i] = *entry.pixel;
        CornerOutcome corner;
        // On a standard sheet the texts typed for the other three corners are ignored; they are
        // derived from corner 0, which must therefore come first in the loop.
        if (span && i > 0) {
            const auto& lowerLeft = outcome.corners[0];
            // The lower-left corner's own problem has been noted already.
            if (!lowerLeft)
                continue;
            // From 36, 139 on a Sheet25000, the upper-right corner is 36 + 5/60 and 139 + 7.5/60,
            // that is 36.0833, 139.125.
            corner.latitude = lowerLeft->latitude + (i >= 2 ? span->latitudeMinutes / 60 : 0);
            corner.longitude = lowerLeft->longitude + (i == 1 || i == 2 ? span->longitudeMinutes / 60 : 0);
        } else {
            std::string error;
            const auto latitude = ParseAngle(entry.latitude, AngleAxis::Latitude, error);
            // Skipped when the latitude failed, so that error still holds the latitude's reason.
            const auto longitude = latitude ? ParseAngle(entry.longitude, AngleAxis::Longitude, error) : std::nullopt;
            if (!latitude || !longitude) {
                problem("the " + name + " corner's " + (latitude ? "longitude " : "latitude ") + error);
                continue;
            }
            corner.latitude = *latitude;
            corner.longitude = *longitude;
        }
        std::string error;
        const auto map = converter.FromGeographic(input.system, corner.latitude, corner.longitude, input.conversions, error);
        if (!map) {
            problem("the " + name + " corner: " + error);
            continue;
        }
        corner.map = *map;
        maps[i] = *map;
        outcome.corners[i] = corner;
    }
    // Past this point all four corners have a click, a map position and an outcome, which the
    // pairing and the dereferences below rely on.
    if (!firstProblem.empty()) {
        outcome.why = firstProblem;
        return outcome;
    }
    std::string error;
    const auto points = Paired(pixels, maps, {0, 1, 2, 3});
    outcome.fit = FitWorldFile(points, error);
    if (!outcome.fit) {
        outcome.why = error;
        return outcome;
    }
    // Filled in before the verdict, so a refused fit can show its residuals too.
    for (std::size_t i = 0; i < 4; ++i)
        outcome.corners[i]->residual = outcome.fit->residuals[i];
    if (Acceptable(*outcome.fit, input.tolerancePixels)) {
        outcome.verdict = PlacingOutcome::Verdict::Placed;
        return outcome;
    }
    outcome.verdict = PlacingOutcome::Verdict::Refused;
    outcome.why = "the fit is refused: " + Refusal(pixels, maps, *outcome.fit, input.tolerancePixels);
    return outcome;
}

std::string ResidualTable(const PlacingInput& input, const PlacingOutcome& outcome)
{
    std::string table;
    char line[256];
    // The column widths must match those of the row format below, where the two angle columns get
    // theirs from Padded.
    std::snprintf(line, sizeof line, "%-12s %10s %10s %-14s %-15s %14s %14s %11s %11s\n", "corner", "column", "row",
                  "latitude", "longitude", "x", "y", "residual m", "residual px");
    table += line;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& corner = outcome.corners[i];
        const auto& pixel = input.corners[i].pixel;
        if (!corner || !pixel)
            continue;
        const std::string residualMetres = corner->residual ? Figure(corner->residual->mapUnits, 3) : "";
        const std::string residualPixels = corner->residual ? Figure(corner->residual->pixels, 3) : "";
        // data() can go to %s because these names are views of whole string literals, which end in
        // a null character.
        std::snprintf(line, sizeof line, "%-12s %10.2f %10.2f %s %s %14.3f %14.3f %11s %11s\n", kCornerNames[i].data(),
                      pixel->column, pixel->row, Padded(AngleText(corner->latitude, AngleAxis::Latitude), 14).c_str(),
                      Padded(AngleText(corner->longitude, AngleAxis::Longitude), 15).c_str(), corner->map.x, corner->map.y,
                      residualMetres.c_str(), residualPixels.c_str());
        table += line;
    }
    return table;
}

}  // namespace sis::placing
