#include "sheets/edge_matching.h"

#include "sheets/sheet_checks.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <unordered_map>

namespace sheets {
namespace {

constexpr double kMetresPerDegree = 111320;  // of latitude, and of longitude at the equator
constexpr std::size_t kMostCellsOfASheet = 64;
// A sheet is across an edge end point's edge when it holds the place this share of a typical
// sheet's extent beyond the edge: neighbours that miss each other by more than the tolerance
// (another datum, a wrong corner) are still told of, and the set's outer border is left alone.
constexpr double kReach = 0.1;

struct Box {
    double west = INFINITY, east = -INFINITY, south = INFINITY, north = -INFINITY;
    void Add(LatLon p)
    {
        west = std::min(west, p.longitude);
        east = std::max(east, p.longitude);
        south = std::min(south, p.latitude);
        north = std::max(north, p.latitude);
    }
};

// Cells of a uniform grid of the given size in degrees, keyed by their two indices and a tag
// (the sheet, where a cell's items are asked for one sheet at a time). Keys that collide share a
// cell: callers look at what they find.
class Grid {
public:
    explicit Grid(double cell) : cell_(cell) {}
    std::int64_t Index(double degrees) const { return static_cast<std::int64_t>(std::floor(degrees / cell_)); }
    static std::uint64_t Key(std::int64_t x, std::int64_t y, std::size_t tag)
    {
        return ((static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xFFFFFFFF)) ^
               (static_cast<std::uint64_t>(tag) * 0x9E3779B97F4A7C15ull);
    }
    void Add(std::int64_t x, std::int64_t y, std::size_t item, std::size_t tag = 0) { cells_[Key(x, y, tag)].push_back(item); }
    const std::vector<std::size_t>* At(std::int64_t x, std::int64_t y, std::size_t tag = 0) const
    {
        const auto it = cells_.find(Key(x, y, tag));
        return it == cells_.end() ? nullptr : &it->second;
    }

private:
    double cell_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

std::string Metres(double metres)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", metres);
    return text;
}

class Matcher {
public:
    Matcher(const std::vector<SheetEdges>& sheets, const Datum& datum, double tolerance)
        : sheets_(sheets), datum_(datum), tolerance_(tolerance), sheetGrid_(SheetCell()), pointGrid_(PointCell()),
          cellPoints_(sheets.size())
    {
        reachDegrees_ = std::max(kReach * typicalExtent_, PointCell());
    }

    EdgeMatching Run()
    {
        IndexSheets();
        IndexPoints();
        for (std::size_t s = 0; s < sheets_.size(); ++s)
            for (std::size_t p = 0; p < sheets_[s].points.size(); ++p)
                MatchPoint(s, p);
        return std::move(result_);
    }

private:
    // The typical (median) extent of a sheet, in degrees.
    double SheetCell()
    {
        std::vector<double> extents;
        for (const SheetEdges& sheet : sheets_) {
            boxes_.emplace_back();
            for (const LatLon& corner : sheet.corners)
                boxes_.back().Add(corner);
            const double extent = std::max(boxes_.back().east - boxes_.back().west, boxes_.back().north - boxes_.back().south);
            if (std::isfinite(extent) && extent > 0)
                extents.push_back(extent);
        }
        if (extents.empty())
            return 1;
        std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2), extents.end());
        typicalExtent_ = extents[extents.size() / 2];
        return typicalExtent_;
    }

    // The tolerance in degrees of longitude at the sheets' highest latitude (at least one of latitude).
    double PointCell()
    {
        double highest = 0;
        for (const Box& box : boxes_)
            if (std::isfinite(box.north))
                highest = std::max({highest, std::abs(box.north), std::abs(box.south)});
        cosine_ = std::cos(std::min(highest, 85.0) * std::numbers::pi / 180);
        return std::max(tolerance_ / (kMetresPerDegree * cosine_), 1e-9);
    }

    void IndexSheets()
    {
        for (std::size_t s = 0; s < sheets_.size(); ++s) {
            const Box& box = boxes_[s];
            if (!std::isfinite(box.west) || !std::isfinite(box.east) || !std::isfinite(box.south) || !std::isfinite(box.north))
                continue;
            const std::int64_t x0 = sheetGrid_.Index(box.west), x1 = sheetGrid_.Index(box.east);
            const std::int64_t y0 = sheetGrid_.Index(box.south), y1 = sheetGrid_.Index(box.north);
            if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > kMostCellsOfASheet) {
                oversized_.push_back(s);  // far larger than its fellows: looked at for every point
                continue;
            }
            for (std::int64_t y = y0; y <= y1; ++y)
                for (std::int64_t x = x0; x <= x1; ++x)
                    sheetGrid_.Add(x, y, s);
        }
    }

    // Each sheet's edge points by their cell of the point grid, row by row, each row by column,
    // each cell in the points' order: a neighbour's few points are looked up there, three rows
    // of three cells around a place.
    void IndexPoints()
    {
        for (std::size_t s = 0; s < sheets_.size(); ++s) {
            for (std::size_t p = 0; p < sheets_[s].points.size(); ++p) {
                const LatLon at = sheets_[s].points[p].at;
                if (std::isfinite(at.latitude) && std::isfinite(at.longitude))
                    cellPoints_[s].push_back({pointGrid_.Index(at.latitude), pointGrid_.Index(at.longitude), p});
            }
            std::sort(cellPoints_[s].begin(), cellPoints_[s].end());
        }
    }

    // The way off the sheet across its edge, at right angles to it, `reachDegrees_` long, in a
    // plane whose longitudes are shrunk to the point's latitude (longitude, latitude in degrees).
    std::pair<double, double> Outward(const SheetEdges& sheet, std::size_t edge, LatLon at) const
    {
        const double shrink = std::cos(at.latitude * std::numbers::pi / 180);
        const LatLon a = sheet.corners[edge], b = sheet.corners[(edge + 1) % 4];
        const double dx = (b.longitude - a.longitude) * shrink, dy = b.latitude - a.latitude;
        const double length = std::hypot(dx, dy);
        if (!(length > 0))
            return {0, 0};
        // Corners clicked counter-clockwise have the outside on the right of every edge.
        const double side = Clockwise(sheet) ? -1 : 1;
        return {side * dy / length * reachDegrees_ / shrink, -side * dx / length * reachDegrees_};
    }

    static bool Clockwise(const SheetEdges& sheet)
    {
        double area = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const LatLon p = sheet.corners[i], q = sheet.corners[(i + 1) % 4];
            area += p.longitude * q.latitude - q.longitude * p.latitude;
        }
        return area < 0;
    }

    // The sheets the point should meet: those lying across its edge, or across both edges and
    // the diagonal of its corner.
    const std::vector<std::size_t>& Neighbours(std::size_t self, const SheetEdges::EdgePoint& point)
    {
        const SheetEdges& sheet = sheets_[self];
        const auto off = [&](std::pair<double, double> a, double along, std::pair<double, double> b) {
            return LatLon{point.at.latitude + a.second + along * b.second, point.at.longitude + a.first + along * b.first};
        };
        std::array<LatLon, 3> probes;
        std::size_t probeCount = 1;
        if (point.locationCode <= 4) {
            probes[0] = off(Outward(sheet, static_cast<std::size_t>(point.locationCode - 1), point.at), 0, {});
        } else {
            // Out across each of the corner's two edges and back along the other by half as much,
            // so that each probe lies inside its sheet, not on the line between it and the
            // diagonal one (where the inside test takes one side only); and out across both.
            const auto corner = static_cast<std::size_t>(point.locationCode - 5);
            const auto after = Outward(sheet, corner, point.at), before = Outward(sheet, (corner + 3) % 4, point.at);
            probes = {off(after, -0.5, before), off(before, -0.5, after), off(after, 1, before)};
            probeCount = 3;
        }
        std::vector<std::size_t>& neighbours = neighbours_;
        neighbours.clear();
        for (std::size_t i = 0; i < probeCount; ++i) {
            const LatLon probe = probes[i];
            const auto take = [&](std::size_t s) {
                if (s != self && Inside(sheets_[s].corners, probe) &&
                    std::find(neighbours.begin(), neighbours.end(), s) == neighbours.end())
                    neighbours.push_back(s);
            };
            std::for_each(oversized_.begin(), oversized_.end(), take);
            if (const auto* cell = sheetGrid_.At(sheetGrid_.Index(probe.longitude), sheetGrid_.Index(probe.latitude)))
                std::for_each(cell->begin(), cell->end(), take);
        }
        return neighbours;
    }

    // The index of the neighbour's nearest end point within the tolerance, if any.
    std::optional<std::size_t> Match(std::size_t neighbour, LatLon at)
    {
        const std::int64_t x = pointGrid_.Index(at.longitude), y = pointGrid_.Index(at.latitude);
        const std::vector<CellPoint>& points = cellPoints_[neighbour];
        std::vector<std::size_t>& within = within_;
        within.clear();
        for (std::int64_t row = y - 1; row <= y + 1; ++row) {
            auto it = std::lower_bound(points.begin(), points.end(), CellPoint{row, x - 1, 0});
            for (; it != points.end() && it->row == row && it->column <= x + 1; ++it)
                if (datum_.Within(at, sheets_[neighbour].points[it->point].at, tolerance_))
                    within.push_back(it->point);
        }
        // The nearest of them, the first of equals; one needs no measuring.
        if (within.size() <= 1)
            return within.empty() ? std::nullopt : std::optional(within.front());
        std::optional<std::size_t> match;
        double nearest = INFINITY;
        for (const std::size_t point : within) {
            const double distance = datum_.Distance(at, sheets_[neighbour].points[point].at);
            if (distance <= tolerance_ && distance < nearest) {
                nearest = distance;
                match = point;
            }
        }
        return match;
    }

    void MatchPoint(std::size_t self, std::size_t index)
    {
        const SheetEdges::EdgePoint& point = sheets_[self].points[index];
        if (!std::isfinite(point.at.latitude) || !std::isfinite(point.at.longitude))
            return;
        const std::vector<std::size_t>& neighbours = Neighbours(self, point);
        std::vector<std::size_t>& unmatched = unmatched_;
        unmatched.clear();
        for (std::size_t neighbour : neighbours) {
            if (const auto match = Match(neighbour, point.at))
                result_.matches.push_back({self, index, neighbour, *match});
            else
                unmatched.push_back(neighbour);
        }
        // A river through a corner goes on in one of the sheets meeting there, not in all.
        if (point.locationCode >= 5 && unmatched.size() < neighbours.size())
            return;
        for (std::size_t neighbour : unmatched) {
            const SheetEdges& other = sheets_[neighbour];
            std::string message = "end point " + std::to_string(point.number) + " (on " + LocationName(point.locationCode) +
                                  ") has no end point within " + Metres(tolerance_) + " on the neighbouring sheet " +
                                  std::to_string(other.column) + " " + std::to_string(other.row);
            const SheetEdges::EdgePoint* nearest = nullptr;
            double nearestDistance = INFINITY;
            for (const SheetEdges::EdgePoint& candidate : other.points) {
                const double distance = datum_.Distance(point.at, candidate.at);
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = &candidate;
                }
            }
            if (nearest)
                message += "; the nearest there is end point " + std::to_string(nearest->number) + " at " +
                           Metres(nearestDistance) + " (line " + std::to_string(nearest->line) + ")";
            else
                message += ", which has no end point on an edge";
            result_.findings.push_back({sheets_[self].file, {point.line, 0, dataset::Severity::Warning, message}});
        }
    }

    const std::vector<SheetEdges>& sheets_;
    const Datum& datum_;
    double tolerance_;
    std::vector<Box> boxes_;
    double typicalExtent_ = 1;  // degrees
    double cosine_ = 1;         // of the sheets' highest latitude
    double reachDegrees_ = 0;
    Grid sheetGrid_;
    Grid pointGrid_;
    std::vector<std::size_t> oversized_;
    struct CellPoint {
        std::int64_t row, column;
        std::size_t point;
        auto operator<=>(const CellPoint&) const = default;
    };
    std::vector<std::vector<CellPoint>> cellPoints_;  // by sheet
    std::vector<std::size_t> neighbours_, unmatched_, within_;  // of the point being matched
    EdgeMatching result_;
};

}  // namespace

EdgeMatching MatchEdges(const std::vector<SheetEdges>& sheets, const Datum& datum, double toleranceMetres)
{
    return Matcher(sheets, datum, toleranceMetres).Run();
}

std::optional<SheetEdges> EdgesOf(const dataset::Sheet& sheet, std::size_t file, const Datum& datum, const Datum& common,
                                  Geodesy& geodesy)
{
    SheetEdges edges{file, sheet.column, sheet.row, {}, {}};
    bool carried = true;
    const auto onto = [&](const dataset::Position& p) {
        const auto at = geodesy.Onto(datum, common, {p.latitude, p.longitude});
        carried = carried && at.has_value();
        return at.value_or(LatLon{});
    };
    for (std::size_t i = 0; i < 4; ++i)
        edges.corners[i] = onto(sheet.corners[i]);
    for (const dataset::EndPoint& point : sheet.endPoints)
        if (point.locationCode >= 1 && point.locationCode <= 8)
            edges.points.push_back({point.number, point.locationCode, point.line, onto(point.position)});
    if (!carried)
        return std::nullopt;
    return edges;
}

}  // namespace sheets
