/*
 * Checks a sheet's numbering, codes, positions and geometry and collects what it finds in one
 * list. SheetChecker::Run goes through positions, end points and segments, then looks for dangles,
 * repeated segments and crossings. UsedNumbers carries the end points reached by segments from the
 * segment pass to the dangle pass. Checks that measure distances need a datum and possible
 * positions throughout, so CheckFinite runs first and clears the flag they read. The free
 * functions at the end offer the position test alone, or the whole check with or without places.
 */
#include "sheets/sheet_checks.h"

#include "sheets/segment_crossings.h"
#include "sheets/utf8_text.h"

#include "codepage/cp932.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <numbers>
#include <utility>

namespace sheets {
namespace {

using dataset::EndPoint;
using dataset::Finding;
using dataset::Position;
using dataset::Segment;
using dataset::SegmentPoint;
using dataset::Severity;
using dataset::Sheet;

// Bytes that hold a character beyond ASCII and are UTF-8 throughout: a name saved in the wrong
// encoding, which reads as code page 932 too, but as other characters.
bool LooksUtf8(const std::string& bytes)
{
    // Needed besides the UTF-8 test because plain ASCII is well-formed UTF-8 too and says nothing
    // about the encoding.
    bool beyondAscii = false;
    for (const char byte : bytes)
        beyondAscii = beyondAscii || static_cast<unsigned char>(byte) > 0x7F;
    return beyondAscii && IsWellFormedUtf8(bytes);
}

LatLon At(const Position& position) { return {position.latitude, position.longitude}; }

// One decimal, so 12.34 becomes "12.3 m"; snprintf cuts an overlong number at the buffer's end.
std::string Metres(double metres)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", metres);
    return text;
}

// Exact equality, so a NaN matches nothing and 0.0 equals -0.0, unlike the bit comparison in
// SamePoints.
bool SamePlace(const Position& a, const Position& b) { return a.latitude == b.latitude && a.longitude == b.longitude; }

// Edges 1 lower, 2 right, 3 upper, 4 left run between the corners clicked counter-clockwise
// from the lower left; corners 5..8 are those corners.
std::pair<std::size_t, std::size_t> EdgeCorners(int code) { return {static_cast<std::size_t>(code - 1), static_cast<std::size_t>(code % 4)}; }

// Eight decimals resolve about a millimetre of latitude.
std::string Degrees(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

// The limits themselves are allowed. The height has no range, but must be finite.
bool Possible(const Position& p)
{
    return std::isfinite(p.latitude) && std::isfinite(p.longitude) && std::isfinite(p.height) &&
           std::abs(p.latitude) <= 90 && std::abs(p.longitude) <= 180;
}

void FindImpossible(const Position& p, int line, std::vector<Finding>& findings)
{
    if (Possible(p))
        return;
    // Comes before the range tests because a NaN fails every comparison and would slip through
    // them. A position gets one finding at most, so an impossible latitude hides an impossible
    // longitude.
    if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude) || !std::isfinite(p.height))
        findings.push_back({line, 0, Severity::Error, "the position is not a number"});
    else if (std::abs(p.latitude) > 90)
        findings.push_back({line, 0, Severity::Error,
                            "the latitude " + Degrees(p.latitude) + " is impossible: latitudes run from -90 to 90"});
    else if (std::abs(p.longitude) > 180)
        findings.push_back({line, 0, Severity::Error,
                            "the longitude " + Degrees(p.longitude) + " is impossible: longitudes run from -180 to 180"});
}

// The numbers of the end points segments end at: flags by number where every end point's number
// lies from 1 to their count (as the writer numbers them), else a sorted list.
class UsedNumbers {
public:
    // One flag more than there are end points lets a number be its own index, with slot 0 idle.
    // Numbers 1, 2, 3 give four flags; 1, 2, 7 leave flags_ empty, which is the mark for the list.
    // A sheet without end points gets one flag.
    explicit UsedNumbers(const std::vector<EndPoint>& endPoints)
        : flags_(std::all_of(endPoints.begin(), endPoints.end(),
                             [&](const EndPoint& p) { return p.number >= 1 && p.number <= static_cast<int>(endPoints.size()); })
                     ? endPoints.size() + 1
                     : 0)
    {
    }
    // `number` is one of the end points'.
    void Add(int number)
    {
        if (flags_.empty())
            listed_.push_back(number);
        else
            flags_[static_cast<std::size_t>(number)] = true;
    }
    // The list is sorted once, at the first question, so every Add must come before the first
    // Holds.
    bool Holds(int number)
    {
        if (!flags_.empty())
            return flags_[static_cast<std::size_t>(number)];
        if (!sorted_)
            std::sort(listed_.begin(), listed_.end());
        sorted_ = true;
        return std::binary_search(listed_.begin(), listed_.end(), number);
    }

private:
    std::vector<bool> flags_;
    std::vector<int> listed_;
    bool sorted_ = false;
};

class SheetChecker {
public:
    // The datum may be null; the checks that measure distances are then skipped and the rest still
    // run. Sheet and datum are kept by reference and pointer and must outlive the checker.
    SheetChecker(const Sheet& sheet, const Datum* datum, const CheckOptions& options)
        : sheet_(sheet), datum_(datum), tolerance_(options.toleranceMetres)
    {
        for (std::size_t i = 0; i < 4; ++i)
            corners_[i] = At(sheet.corners[i]);
    }

    std::vector<PlacedFinding> Run()
    {
        // The name is turned back into code page 932 bytes because LooksUtf8 judges bytes, not
        // decoded text.
        if (!datum_)
            Error(sheet_.coordinateSystemLine, "no coordinate system of the wizard is called \"" +
                                                   sheet_.coordinateSystem + "\"; the positions are not checked" +
                                                   (LooksUtf8(codepage::Utf8ToCp932(sheet_.coordinateSystem))
                                                        ? " (its bytes are UTF-8; the wizard writes code page 932)"
                                                        : ""));
        // Must precede the other checks, which read finite_.
        CheckFinite();
        CheckEndPoints();
        UsedNumbers used(sheet_.endPoints);
        for (std::size_t s = 0; s < sheet_.segments.size(); ++s)
            CheckSegment(sheet_.segments[s], static_cast<int>(s) + 1, used);
        // Only after all segments have been through CheckSegment, which fills `used` by way of
        // CheckEnd; earlier, end points of later segments would pass for dangles.
        for (const EndPoint& point : sheet_.endPoints)
            if (!used.Holds(point.number))
                Warning(point.line, "end point " + std::to_string(point.number) + " ends no segment (a dangle)");
        CheckRepeatedSegments();
        // The grid behind FindCrossings needs finite coordinates.
        if (datum_ && finite_) {
            const Crossings crossings = FindCrossings(sheet_);
            // These are the findings that carry a place; those made by Error and Warning leave it
            // at its default.
            for (const Crossing& crossing : crossings.found)
                findings_.push_back({{crossing.line, 0, Severity::Error, crossing.message}, crossing.at});
            if (!crossings.complete)
                Warning(0, "the segments were checked for crossings only in part: their legs lie heaped on one "
                           "another");
        }
        // Moves the list out, so a checker is good for one Run.
        return std::move(findings_);
    }

private:
    void Error(int line, std::string message) { findings_.push_back({{line, 0, Severity::Error, std::move(message)}, {}}); }
    void Warning(int line, std::string message)
    {
        findings_.push_back({{line, 0, Severity::Warning, std::move(message)}, {}});
    }

    // A position off the earth leaves the distances out, as one that is not a number does.
    void CheckFinite()
    {
        // A single impossible position, even a corner's, turns off the distance checks for the
        // whole sheet.
        for (Finding& finding : PositionFindings(sheet_)) {
            findings_.push_back({std::move(finding), {}});
            finite_ = false;
        }
    }

    const EndPoint* EndPointNumbered(int number) const
    {
        // Looks up by position in the list, not by the number on the end point's line, so the two
        // can differ on a misnumbered sheet. Zero, negative and too large numbers give null, which
        // CheckSegment relies on.
        return number >= 1 && number <= static_cast<int>(sheet_.endPoints.size()) ? &sheet_.endPoints[number - 1] : nullptr;
    }

    double DistanceToBoundary(const Position& p) const
    {
        // Measures all four edges, for the text of a warning already decided on. Needs a datum,
        // which CheckOutside has tested by then.
        double nearest = INFINITY;
        for (int edge = 1; edge <= 4; ++edge) {
            // Edge 4 closes the ring: 4 % 4 is 0, so it runs from corner index 3 back to 0.
            const auto [a, b] = EdgeCorners(edge);
            nearest = std::min(nearest, datum_->DistanceToEdge(At(p), At(sheet_.corners[a]), At(sheet_.corners[b])));
        }
        return nearest;
    }

    // `what` names the place, asked only for a finding.
    void CheckOutside(const Position& p, int line, const auto& what)
    {
        if (!datum_ || !finite_ || Inside(corners_, At(p)))
            return;
        // Outside by more than the tolerance when every edge is farther; the edges asked
        // nearest first (in degrees, longitudes shrunk at the first corner), so that a point on
        // the boundary is mostly told by one.
        std::array<std::pair<double, int>, 4> edges;
        // At latitude 60 this is 0.5, so a degree of longitude counts half as much as one of
        // latitude.
        const double shrink = std::cos(corners_[0].latitude * std::numbers::pi / 180);
        for (int edge = 1; edge <= 4; ++edge) {
            const auto [a, b] = EdgeCorners(edge);
            const LatLon from = corners_[a], to = corners_[b];
            const double dx = (to.longitude - from.longitude) * shrink, dy = to.latitude - from.latitude;
            const double px = (p.longitude - from.longitude) * shrink, py = p.latitude - from.latitude;
            const double squared = dx * dx + dy * dy;
            // How far along the edge the nearest point lies, held between its ends. For an edge
            // from (0,0) to (4,0) and the point (6,-3) it is 24 / 16 = 1.5, cut to 1, so the
            // distance is taken to the end corner. An edge without length uses its first corner.
            const double t = squared > 0 ? std::clamp((px * dx + py * dy) / squared, 0.0, 1.0) : 0.0;
            edges[static_cast<std::size_t>(edge - 1)] = {std::hypot(px - t * dx, py - t * dy), edge};
        }
        std::sort(edges.begin(), edges.end());
        // One edge within the tolerance settles it. The estimates decide only the order of asking,
        // so their roughness can't change the answer.
        for (const auto& [estimate, edge] : edges) {
            const auto [a, b] = EdgeCorners(edge);
            if (!datum_->EdgeFartherThan(At(p), corners_[a], corners_[b], tolerance_))
                return;
        }
        Warning(line, what() + " lies " + Metres(DistanceToBoundary(p)) + " outside the sheet");
    }

    void CheckEndPoints()
    {
        for (std::size_t i = 0; i < sheet_.endPoints.size(); ++i) {
            const EndPoint& point = sheet_.endPoints[i];
            // Names are made for findings only.
            const auto name = [&] { return "end point " + std::to_string(point.number); };
            // Lines are numbered from 1 in the order of the list; EndPointNumbered depends on
            // that.
            if (point.number != static_cast<int>(i) + 1)
                Error(point.line, "end point line numbered " + std::to_string(point.number) + ", expected " +
                                      std::to_string(i + 1));
            if (point.locationCode < 0 || point.locationCode > 8) {
                Error(point.line, name() + " has the location code " + std::to_string(point.locationCode) +
                                      "; codes run from 0 to 8");
                // A code out of range names no edge or corner, and would index past the corners
                // below.
                continue;
            }
            CheckOutside(point.position, point.line, name);
            // Code 0 stands for the inside, which has no edge or corner to be near.
            if (!datum_ || !finite_ || point.locationCode == 0)
                continue;
            const LatLon at = At(point.position);
            // Codes 1 to 4 are edges, so 2 takes corners 1 and 2. Codes 5 to 8 are corners, so 7
            // takes index 2, the upper right; the edge looked up for them is a filler and goes
            // unused.
            const bool onEdge = point.locationCode <= 4;
            const auto [a, b] = EdgeCorners(onEdge ? point.locationCode : 1);
            const LatLon corner = At(sheet_.corners[onEdge ? a : static_cast<std::size_t>(point.locationCode - 5)]);
            const bool away = onEdge ? datum_->EdgeFartherThan(at, corner, At(sheet_.corners[b]), tolerance_)
                                     : datum_->FartherThan(at, corner, tolerance_);
            // The distance itself is worked out only for the message, after the plain yes or no of
            // the tolerance test.
            if (away) {
                const double distance = onEdge ? datum_->DistanceToEdge(at, corner, At(sheet_.corners[b]))
                                               : datum_->Distance(at, corner);
                Error(point.line, name() + " is coded " + std::to_string(point.locationCode) + " (" +
                                      LocationName(point.locationCode) + ") but lies " + Metres(distance) + " from it");
            }
        }
    }

    void CheckEnd(const Segment& segment, const SegmentPoint& point, const char* which, UsedNumbers& used)
    {
        const auto name = [&] { return "segment " + std::to_string(segment.number); };
        if (point.endPointNumber == 0) {
            Error(point.line, name() + " " + which + " without an end point number");
            return;
        }
        // The sign tells upstream from downstream, so the number is looked up without it.
        const EndPoint* end = EndPointNumbered(std::abs(point.endPointNumber));
        if (!end) {
            Error(point.line, name() + " " + which + " at end point " + std::to_string(std::abs(point.endPointNumber)) +
                                  "; the sheet has end points 1 to " + std::to_string(sheet_.endPoints.size()));
            return;
        }
        // Entered before the code and the distance are compared, so an end point with a mismatch
        // isn't called a dangle as well. The end point's own number is used because Run asks Holds
        // for that one.
        used.Add(end->number);
        if (point.locationCode != end->locationCode)
            Error(point.line, name() + " " + which + " at end point " + std::to_string(end->number) + " with the code " +
                                  std::to_string(point.locationCode) + "; the end point's code is " +
                                  std::to_string(end->locationCode));
        if (datum_ && finite_ && datum_->FartherThan(At(point.position), At(end->position), tolerance_))
            Error(point.line, name() + " " + which + " " + Metres(datum_->Distance(At(point.position), At(end->position))) +
                                  " from end point " + std::to_string(end->number) + " (line " + std::to_string(end->line) +
                                  ")");
    }

    void CheckSegment(const Segment& segment, int expectedNumber, UsedNumbers& used)
    {
        // The segment must have at least one point, as front() of an empty list is undefined.
        const SegmentPoint& first = segment.points.front();
        const auto name = [&] { return "segment " + std::to_string(segment.number); };
        if (segment.number != expectedNumber)
            Error(first.line, "segment lines numbered " + std::to_string(segment.number) + " where segment " +
                                  std::to_string(expectedNumber) + " was due");
        // Returning here also leaves the single point's end point out of `used`, so it may be told
        // as a dangle besides.
        if (segment.points.size() < 2) {
            Error(first.line, name() + " has one point; a segment has at least its two ends");
            return;
        }
        const SegmentPoint& last = segment.points.back();
        CheckEnd(segment, first, "begins", used);
        CheckEnd(segment, last, "ends", used);
        // Ends numbered 3 and 5 are both upstream, and -3 and -5 both downstream; 3 and -5 are as
        // they should be. A 0 has been told by CheckEnd already and is left out.
        if ((first.endPointNumber > 0) == (last.endPointNumber > 0) && first.endPointNumber != 0 && last.endPointNumber != 0)
            Error(last.line, name() + " has both ends " + (first.endPointNumber > 0 ? "upstream" : "downstream") +
                                 " (one end point number is positive, the other negative)");

        // Refers to seen_, which the next call of SeenBefore overwrites.
        const std::vector<bool>& seen = SeenBefore(segment);
        for (std::size_t k = 0; k < segment.points.size(); ++k) {
            const SegmentPoint& point = segment.points[k];
            if (point.sheetColumn != sheet_.column || point.sheetRow != sheet_.row)
                Error(point.line, "the line's sheet is " + std::to_string(point.sheetColumn) + " " +
                                      std::to_string(point.sheetRow) + ", the file's " + std::to_string(sheet_.column) +
                                      " " + std::to_string(sheet_.row));
            // A point that isn't the first or the last. Only the two ends may carry an end point
            // number or a location code.
            const bool inner = k > 0 && k + 1 < segment.points.size();
            if (inner && (point.endPointNumber != 0 || point.locationCode != -1))
                Error(point.line, "an inner point of " + name() + " carries the end point number " +
                                      std::to_string(point.endPointNumber) + " and code " +
                                      std::to_string(point.locationCode) + " (expected 0 and -1)");
            CheckOutside(point.position, point.line, [&] { return "the point of " + name(); });
            // A point repeating its predecessor is told as a zero-length leg and not also as a
            // second pass. The last point may return to an earlier place when both ends have the
            // same end point number, as in a closed loop.
            if (k > 0 && SamePlace(point.position, segment.points[k - 1].position))
                Warning(point.line, "a zero-length leg of " + name() + ": the point repeats the one before");
            else if (seen[k] &&
                     !(k + 1 == segment.points.size() && std::abs(first.endPointNumber) == std::abs(last.endPointNumber)))
                Warning(point.line, name() + " passes this point a second time");
        }

        // The positive number is upstream, whichever end it stands at: 3 and -5 run from 3 to 5,
        // and so do -5 and 3. With 3 and 5 the downstream lookup gets -5 and returns null, so ends
        // of equal sign skip the height comparison.
        const EndPoint* upstream = EndPointNumbered(first.endPointNumber > 0 ? first.endPointNumber : last.endPointNumber);
        const EndPoint* downstream =
            EndPointNumbered(first.endPointNumber < 0 ? -first.endPointNumber : -last.endPointNumber);
        // Compares the heights of the end points, not of the segment's own points. A height of
        // exactly -99 at either end rules the comparison out, and equal heights pass.
        if (upstream && downstream && upstream != downstream && upstream->position.height != -99 &&
            downstream->position.height != -99 && upstream->position.height < downstream->position.height) {
            char heights[80];
            std::snprintf(heights, sizeof heights, " (%.2f m) lies below its downstream end %d (%.2f m)",
                          upstream->position.height, downstream->number, downstream->position.height);
            Warning(first.line, name() + "'s upstream end " + std::to_string(upstream->number) + heights);
        }
    }

    // For each point of the segment, whether an earlier point lies at the same place (equal
    // latitude and longitude; a position that is not a number is at no place).
    const std::vector<bool>& SeenBefore(const Segment& segment)
    {
        const std::vector<SegmentPoint>& points = segment.points;
        seen_.assign(points.size(), false);
        // Up to 16 points need at most 120 comparisons and no sorting. Both ways give the same
        // flags, since a NaN equals nothing here and is left out below.
        if (points.size() <= 16) {  // most segments: each point against those before it
            for (std::size_t k = 1; k < points.size(); ++k)
                for (std::size_t j = 0; j < k && !seen_[k]; ++j)
                    seen_[k] = points[j].position.latitude == points[k].position.latitude &&
                               points[j].position.longitude == points[k].position.longitude;
            return seen_;
        }
        order_.clear();
        // NaNs have to stay out of the sort: they have no consistent order, which std::sort
        // requires.
        for (std::size_t k = 0; k < points.size(); ++k)
            if (!std::isnan(points[k].position.latitude) && !std::isnan(points[k].position.longitude))
                order_.push_back(k);
        const auto place = [&](std::size_t k) { return std::pair(points[k].position.latitude, points[k].position.longitude); };
        // Equal places end up side by side with the lowest index first, so the first visit stays
        // unmarked. If points 4 and 9 coincide, only 9 is flagged.
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return std::pair(place(a), a) < std::pair(place(b), b);
        });
        for (std::size_t i = 1; i < order_.size(); ++i)
            if (place(order_[i]) == place(order_[i - 1]))
                seen_[order_[i]] = true;
        return seen_;
    }

    // Two segments with the same points, in the same order or reversed: the same bytes of every
    // latitude and longitude. Each segment that repeats none goes into a table by a hash of its
    // points taken either way; a later one is compared with those of its hash only.
    void CheckRepeatedSegments()
    {
        const std::vector<Segment>& segments = sheet_.segments;
        std::size_t capacity = 16;
        // A power of two lets the mask replace a division, and at least half the slots stay empty,
        // so every probe ends. 20 segments get 64 slots.
        while (capacity < 2 * segments.size())
            capacity *= 2;
        constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
        std::vector<std::pair<std::uint64_t, std::size_t>> table(capacity, {0, kEmpty});
        for (std::size_t s = 0; s < segments.size(); ++s) {
            // The smaller of the two directions is the same for a segment and its reverse, so both
            // land in one probe sequence.
            const std::uint64_t hash = std::min(PointsHash(segments[s], false), PointsHash(segments[s], true));
            // The mask keeps only low bits, so the upper half is folded into them first.
            std::size_t slot = (hash ^ (hash >> 32)) & (capacity - 1);
            // Steps on to the next slot, wrapping at the end, until it meets an equal segment or
            // an empty slot. An empty slot means the segment is new.
            for (; table[slot].second != kEmpty; slot = (slot + 1) & (capacity - 1)) {
                const std::size_t earlier = table[slot].second;
                if (table[slot].first == hash && SamePoints(segments[earlier], segments[s]))
                    break;
            }
            // Only new segments are stored, so a third copy is told as a repeat of the first, not
            // of the second.
            if (table[slot].second == kEmpty) {
                table[slot] = {hash, s};
                continue;
            }
            Error(segments[s].points.front().line, "segment " + std::to_string(segments[s].number) + " repeats segment " +
                                                       std::to_string(segments[table[slot].second].number) +
                                                       ": the same ends and points");
        }
    }

    // Compares representation rather than value: a NaN with the same bits equals itself, while 0.0
    // and -0.0 differ. Hash and comparison both use it, so points found equal also hash alike.
    static std::uint64_t Bits(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

    static std::uint64_t PointsHash(const Segment& segment, bool reversed)
    {
        // Starting from the point count separates segments of different lengths from the outset.
        // Every step mixes the previous state in, so the order of the points matters, which is why
        // the reverse needs a hash of its own.
        std::uint64_t hash = 0xCBF29CE484222325u ^ segment.points.size();
        const auto mix = [&hash](std::uint64_t bits) { hash = (hash ^ bits) * 0x100000001B3u; hash ^= hash >> 29; };
        for (std::size_t k = 0; k < segment.points.size(); ++k) {
            const Position& p = segment.points[reversed ? segment.points.size() - 1 - k : k].position;
            mix(Bits(p.latitude));
            mix(Bits(p.longitude));
        }
        return hash;
    }

    // Equal hashes can still come from different points, so this decides. Heights play no part in
    // it.
    static bool SamePoints(const Segment& a, const Segment& b)
    {
        const std::size_t n = a.points.size();
        if (n != b.points.size())
            return false;
        const auto same = [&](bool reversed) {
            for (std::size_t k = 0; k < n; ++k) {
                const Position& p = a.points[k].position;
                const Position& q = b.points[reversed ? n - 1 - k : k].position;
                if (Bits(p.latitude) != Bits(q.latitude) || Bits(p.longitude) != Bits(q.longitude))
                    return false;
            }
            return true;
        };
        return same(false) || same(true);
    }

    const Sheet& sheet_;
    const Datum* datum_;
    double tolerance_;
    // Cleared by CheckFinite, never set again; false also for finite positions out of range.
    bool finite_ = true;
    std::vector<PlacedFinding> findings_;
    std::array<LatLon, 4> corners_;
    // Members rather than locals, so their memory is reused from one segment to the next.
    std::vector<std::size_t> order_;  // kept for every segment's SeenBefore
    std::vector<bool> seen_;
};

}  // namespace

// Findings come corners first, then end points, then segment points, so they aren't necessarily in
// line order.
std::vector<Finding> PositionFindings(const Sheet& sheet)
{
    std::vector<Finding> findings;
    for (std::size_t i = 0; i < 4; ++i)
        FindImpossible(sheet.corners[i], sheet.cornerLines[i], findings);
    for (const EndPoint& point : sheet.endPoints)
        FindImpossible(point.position, point.line, findings);
    for (const Segment& segment : sheet.segments)
        for (const SegmentPoint& point : segment.points)
            FindImpossible(point.position, point.line, findings);
    return findings;
}

// True exactly when PositionFindings would be empty, but stops at the first impossible position
// and makes no messages.
bool PositionsPossible(const Sheet& sheet)
{
    const auto possible = [](const auto& part) { return Possible(part.position); };
    return std::all_of(sheet.corners.begin(), sheet.corners.end(), Possible) &&
           std::all_of(sheet.endPoints.begin(), sheet.endPoints.end(), possible) &&
           std::all_of(sheet.segments.begin(), sheet.segments.end(), [&](const Segment& segment) {
               return std::all_of(segment.points.begin(), segment.points.end(), possible);
           });
}

const char* LocationName(int code)
{
    // Indexed by the location code itself, with the edges at 1 to 4 and the corners at 5 to 8. The
    // strings are static, so the returned pointer stays valid.
    static const char* const names[] = {"inside the sheet",     "the lower edge",         "the right edge",
                                        "the upper edge",       "the left edge",          "the lower-left corner",
                                        "the lower-right corner", "the upper-right corner", "the upper-left corner"};
    return code >= 0 && code <= 8 ? names[code] : "no place";
}

// `datum` is null when the sheet's coordinate system is unknown, which Run reports as an error
// itself.
std::vector<PlacedFinding> CheckSheetPlaced(const Sheet& sheet, const Datum* datum, const CheckOptions& options)
{
    return SheetChecker(sheet, datum, options).Run();
}

std::vector<Finding> CheckSheet(const Sheet& sheet, const Datum* datum, const CheckOptions& options)
{
    std::vector<Finding> findings;
    // The same findings in the same order without their places. The returned list lives until the
    // loop ends, so its findings can be moved out.
    for (PlacedFinding& placed : CheckSheetPlaced(sheet, datum, options))
        findings.push_back(std::move(placed.finding));
    return findings;
}

}  // namespace sheets
