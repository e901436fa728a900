/*
 * Finds the places where two segments, or two parts of one, meet without sharing a numbered end
 * point there. Run cuts the segments into legs, BuildGrid files the legs under the cells their
 * bounding boxes cover, and pairs from one cell go to Compare. Compare decides by the signs of
 * four orientations, drops shared ends and places already reported, and has Tell write one entry
 * for each of the two legs.
 */
#include "sheets/segment_crossings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <tuple>
#include <utility>

namespace sheets {
namespace {

using dataset::Position;
using dataset::Segment;
using dataset::Sheet;

struct Point {
    double x, y;  // longitude, latitude: crossing is the same in any affine plane
    // Exact comparison without a tolerance: two points are one place only when both coordinates
    // are equal.
    bool operator==(const Point&) const = default;
};

Point PointOf(const Position& p) { return {p.longitude, p.latitude}; }

struct Leg {
    std::size_t segment;
    std::size_t from;     // index of its first point in the segment
    std::size_t ordinal;  // among the segment's legs of non-zero length
    Point a, b;
};

// The sign of the cross product: 1 when r lies left of the direction from p to q, -1 when right, 0
// when collinear. For p (0,0), q (1,0) and r (0,1) it is 1.
[[gnu::always_inline]] inline int Orientation(Point p, Point q, Point r)
{
    const double cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return (cross > 0) - (cross < 0);
}

// r on the segment pq, given that the three are collinear.
[[gnu::always_inline]] inline bool Within(Point p, Point q, Point r)
{
    // For a collinear r the bounding box is test enough. Both ends are included, so a mere touch
    // counts.
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
}

// Serves a single Run, which appends to legs_ and moves crossings_ out.
class Finder {
public:
    explicit Finder(const Sheet& sheet) : sheet_(sheet) {}

    Crossings Run()
    {
        std::size_t points = 0;
        for (const Segment& segment : sheet_.segments)
            points += segment.points.size();
        legs_.reserve(points);
        for (std::size_t s = 0; s < sheet_.segments.size(); ++s) {
            const auto& points = sheet_.segments[s].points;
            std::size_t ordinal = 0;
            // Adding to k rather than subtracting from the size keeps an empty segment from
            // wrapping around.
            for (std::size_t k = 0; k + 1 < points.size(); ++k) {
                const Point a = PointOf(points[k].position), b = PointOf(points[k + 1].position);
                // Points A, B, B, C give the legs AB (from 0, ordinal 0) and BC (from 2, ordinal
                // 1), so Compare still sees them as neighbours.
                if (!(a == b))
                    legs_.push_back({s, k, ordinal++, a, b});
            }
        }
        if (legs_.size() < 2)
            return {};
        Crossings result;
        BuildGrid();
        std::size_t comparisons = 0;
        // The limit is doubled because each place makes two entries.
        for (std::size_t cell = 0; result.complete && cell + 1 < cellStarts_.size() && crossings_.size() < 2 * kMaxCrossings; ++cell) {
            const std::span<const std::size_t> in = Cell(cell);
            for (std::size_t i = 0; result.complete && i < in.size(); ++i) {
                // Counted before the pairs are looked at, so the limit stops a crowded cell before
                // its work is done. A cell of 10 legs adds 9 + 8 + ... + 1 = 45, including pairs
                // that FirstSharedCell then leaves to another cell.
                comparisons += in.size() - i - 1;
                if (comparisons > kMaxComparisons)
                    result.complete = false;
                for (std::size_t j = i + 1; result.complete && j < in.size(); ++j)
                    if (FirstSharedCell(in[i], in[j]) == cell)
                        Compare(legs_[in[i]], legs_[in[j]]);
            }
        }
        result.found = std::move(crossings_);
        return result;
    }

private:
    // About one leg a cell, coarser until the legs fill no more than kMaxCellEntries cells each on
    // average (one cell always does).
    void BuildGrid()
    {
        west_ = south_ = INFINITY;
        double east = -INFINITY, north = -INFINITY;
        for (const Leg& leg : legs_) {
            west_ = std::min({west_, leg.a.x, leg.b.x});
            east = std::max({east, leg.a.x, leg.b.x});
            south_ = std::min({south_, leg.a.y, leg.b.y});
            north = std::max({north, leg.a.y, leg.b.y});
        }
        // 1000 legs start with 32 by 32 cells, as the root is 31.6. Halving ends at 1 at the
        // latest, where FillGrid no longer refuses.
        for (size_ = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(std::sqrt(legs_.size()))), 1, 256);;
             size_ /= 2) {
            cellWidth_ = (east - west_) / static_cast<double>(size_);
            cellHeight_ = (north - south_) / static_cast<double>(size_);
            if (FillGrid() || size_ == 1)
                return;
        }
    }

    // The cells' legs in one list, cell after cell, each cell's in the order of the legs.
    bool FillGrid()
    {
        // Cleared because FillGrid runs again for each coarser size.
        spans_.clear();
        spans_.reserve(legs_.size());
        std::size_t entries = 0;
        for (const Leg& leg : legs_) {
            const CellSpan span = Span(leg);
            spans_.push_back(span);
            // A leg over columns 2 to 4 and rows 1 to 2 takes 3 * 2 = 6 entries.
            entries += (span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1);
        }
        if (size_ > 1 && entries > kMaxCellEntries * legs_.size())
            return false;
        // Each cell's count goes one slot to the right, so that the running sum leaves its start
        // in its own slot. Cells with 2, 0 and 3 legs give 0, 2, 0, 3 and then 0, 2, 2, 5.
        cellStarts_.assign(size_ * size_ + 1, 0);
        for (const CellSpan& span : spans_)
            for (std::size_t y = span.y0; y <= span.y1; ++y)
                for (std::size_t x = span.x0; x <= span.x1; ++x)
                    ++cellStarts_[y * size_ + x + 1];
        for (std::size_t cell = 1; cell < cellStarts_.size(); ++cell)
            cellStarts_[cell] += cellStarts_[cell - 1];
        cellLegs_.resize(entries);
        // The next free place of each cell, a copy because cellStarts_ must keep the beginnings.
        std::vector<std::size_t> filled(cellStarts_.begin(), cellStarts_.end() - 1);
        for (std::size_t i = 0; i < spans_.size(); ++i)
            for (std::size_t y = spans_[i].y0; y <= spans_[i].y1; ++y)
                for (std::size_t x = spans_[i].x0; x <= spans_[i].x1; ++x)
                    cellLegs_[filled[y * size_ + x]++] = i;
        return true;
    }

    std::span<const std::size_t> Cell(std::size_t cell) const
    {
        // The extra last start gives the last cell its end too.
        return {cellLegs_.data() + cellStarts_[cell], cellStarts_[cell + 1] - cellStarts_[cell]};
    }

    std::size_t Column(double x) const
    {
        // With all legs on one longitude the width is 0, and dividing by it must be avoided.
        if (!(cellWidth_ > 0))
            return 0;
        // The easternmost point divides to size_ itself and is pulled back into the last column:
        // 2.0 east of west_ at a width of 0.5 gives 4, which becomes 3 in a grid of 4.
        return std::min(size_ - 1, static_cast<std::size_t>(std::max(0.0, (x - west_) / cellWidth_)));
    }
    std::size_t Row(double y) const
    {
        if (!(cellHeight_ > 0))
            return 0;
        return std::min(size_ - 1, static_cast<std::size_t>(std::max(0.0, (y - south_) / cellHeight_)));
    }

    struct CellSpan {
        std::size_t x0, x1, y0, y1;
    };
    // Takes the whole bounding box, which may include cells the leg doesn't pass through. Column
    // and Row never decrease as their argument grows, so legs that meet share at least one cell.
    CellSpan Span(const Leg& leg) const
    {
        return {Column(std::min(leg.a.x, leg.b.x)), Column(std::max(leg.a.x, leg.b.x)), Row(std::min(leg.a.y, leg.b.y)),
                Row(std::max(leg.a.y, leg.b.y))};
    }

    // The pair is compared in the first cell both lie in, and only there.
    std::size_t FirstSharedCell(std::size_t p, std::size_t q) const
    {
        const CellSpan& a = spans_[p];
        const CellSpan& b = spans_[q];
        // In a grid of 8, columns 1 to 3 and rows 2 to 4 against columns 2 to 5 and rows 0 to 2
        // give row 2, column 2, which is cell 18.
        return std::max(a.y0, b.y0) * size_ + std::max(a.x0, b.x0);
    }

    // A place where the leg lies is a segment end point of its segment.
    bool IsSegmentEnd(const Leg& leg, Point at, int& endPointNumber) const
    {
        // Judged by place: a later leg starting where the segment began counts as well. The number
        // is returned without its sign, and left untouched when the answer is false.
        const auto& points = sheet_.segments[leg.segment].points;
        if (at == leg.a && at == PointOf(points.front().position)) {
            endPointNumber = std::abs(points.front().endPointNumber);
            return true;
        }
        if (at == leg.b && at == PointOf(points.back().position)) {
            endPointNumber = std::abs(points.back().endPointNumber);
            return true;
        }
        return false;
    }

    void Compare(const Leg& p, const Leg& q)
    {
        if (p.segment == q.segment && (p.ordinal + 1 == q.ordinal || q.ordinal + 1 == p.ordinal))
            return;  // neighbours in one segment share their point (a zero-length leg between them is no leg)
        const int d1 = Orientation(p.a, p.b, q.a), d2 = Orientation(p.a, p.b, q.b);
        const int d3 = Orientation(q.a, q.b, p.a), d4 = Orientation(q.a, q.b, p.b);
        Point at{};
        // Each leg has its ends strictly on both sides of the other, so they cross at an inner
        // point and aren't parallel, which keeps the divisor below from being zero.
        if (d1 * d2 < 0 && d3 * d4 < 0) {
            const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y, ex = q.b.x - q.a.x, ey = q.b.y - q.a.y;
            // The fraction of p at which q cuts it. For (0,0) to (2,2) and (0,2) to (2,0) it is -4
            // / -8 = 0.5, the point (1,1).
            const double t = ((q.a.x - p.a.x) * ey - (q.a.y - p.a.y) * ex) / (dx * ey - dy * ex);
            at = {p.a.x + t * dx, p.a.y + t * dy};
        } else {
            // Without a proper crossing, legs can meet only where an end of one lies on the other,
            // at most four contacts. An overlap yields different places and so can't pass as a
            // shared end point.
            std::array<Point, 4> contacts;
            std::size_t count = 0;
            if (d1 == 0 && Within(p.a, p.b, q.a)) contacts[count++] = q.a;
            if (d2 == 0 && Within(p.a, p.b, q.b)) contacts[count++] = q.b;
            if (d3 == 0 && Within(q.a, q.b, p.a)) contacts[count++] = p.a;
            if (d4 == 0 && Within(q.a, q.b, p.b)) contacts[count++] = p.b;
            if (count == 0)
                return;
            const bool onePlace = std::all_of(contacts.begin(), contacts.begin() + static_cast<std::ptrdiff_t>(count),
                                              [&](Point c) { return c == contacts[0]; });
            int pEnd = 0, qEnd = 0;
            // Meeting at the same coordinates isn't enough: both ends must carry the same end
            // point number, and 0 doesn't count as one.
            if (onePlace && IsSegmentEnd(p, contacts[0], pEnd) && IsSegmentEnd(q, contacts[0], qEnd) && pEnd == qEnd &&
                pEnd != 0)
                return;  // the end point they share
            at = contacts[0];
        }
        // A fixed order of the two legs gives the same key in reported_ whichever way round the
        // pair came.
        const Leg& earlier = std::tie(p.segment, p.from) < std::tie(q.segment, q.from) ? p : q;
        const Leg& later = &earlier == &p ? q : p;
        // Two legs of one segment meeting at a point both share with a third are one place, told once.
        if (crossings_.size() >= 2 * kMaxCrossings ||
            !reported_.insert({earlier.segment, later.segment, at.x, at.y}).second)
            return;
        Tell(earlier, later, at);
        Tell(later, earlier, at);
    }

    void Tell(const Leg& leg, const Leg& other, Point at)
    {
        const Segment& segment = sheet_.segments[leg.segment];
        const std::string otherLine = std::to_string(sheet_.segments[other.segment].points[other.from].line);
        // Point holds longitude in x, hence the swap back to latitude first.
        crossings_.push_back(
            {segment.points[leg.from].line,
             leg.segment == other.segment
                 ? "segment " + std::to_string(segment.number) + " crosses itself (its leg from line " + otherLine + ")"
                 : "segment " + std::to_string(segment.number) + " crosses segment " +
                       std::to_string(sheet_.segments[other.segment].number) +
                       " without sharing an end point there (its leg from line " + otherLine + ")",
             {at.y, at.x}});
    }

    const Sheet& sheet_;
    std::vector<Leg> legs_;
    std::vector<CellSpan> spans_;           // of each leg
    std::vector<std::size_t> cellStarts_;   // where each cell's legs begin in cellLegs_, and the end
    std::vector<std::size_t> cellLegs_;
    std::size_t size_ = 1;
    double west_ = 0, south_ = 0, cellWidth_ = 0, cellHeight_ = 0;
    std::set<std::tuple<std::size_t, std::size_t, double, double>> reported_;  // segments and place
    std::vector<Crossing> crossings_;
};

}  // namespace

// Positions must be finite, as they are turned into cell indices; SheetChecker::Run calls this
// only once its position check has passed.
Crossings FindCrossings(const Sheet& sheet) { return Finder(sheet).Run(); }

}  // namespace sheets
