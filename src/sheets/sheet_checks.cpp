#include "sheets/sheet_checks.h"

#include "sheets/segment_crossings.h"
#include "sheets/utf8_text.h"

#include "codepage/cp932.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    bool beyondAscii = false;
    for (const char byte : bytes)
        beyondAscii = beyondAscii || static_cast<unsigned char>(byte) > 0x7F;
    return beyondAscii && IsWellFormedUtf8(bytes);
}

LatLon At(const Position& position) { return {position.latitude, position.longitude}; }

std::string Metres(double metres)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", metres);
    return text;
}

bool SamePlace(const Position& a, const Position& b) { return a.latitude == b.latitude && a.longitude == b.longitude; }

bool Inside(const Sheet& sheet, const Position& p)
{
    std::array<LatLon, 4> corners;
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = At(sheet.corners[i]);
    return sheets::Inside(corners, At(p));
}

// Edges 1 lower, 2 right, 3 upper, 4 left run between the corners clicked counter-clockwise
// from the lower left; corners 5..8 are those corners.
std::pair<std::size_t, std::size_t> EdgeCorners(int code) { return {static_cast<std::size_t>(code - 1), static_cast<std::size_t>(code % 4)}; }

struct PointKey {
    double latitude, longitude;
    bool operator==(const PointKey&) const = default;
};
struct PointKeyHash {
    std::size_t operator()(const PointKey& key) const
    {
        return std::hash<double>()(key.latitude) * 31 + std::hash<double>()(key.longitude);
    }
};

std::string Degrees(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

void FindImpossible(const Position& p, int line, std::vector<Finding>& findings)
{
    if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude) || !std::isfinite(p.height))
        findings.push_back({line, 0, Severity::Error, "the position is not a number"});
    else if (std::abs(p.latitude) > 90)
        findings.push_back({line, 0, Severity::Error,
                            "the latitude " + Degrees(p.latitude) + " is impossible: latitudes run from -90 to 90"});
    else if (std::abs(p.longitude) > 180)
        findings.push_back({line, 0, Severity::Error,
                            "the longitude " + Degrees(p.longitude) + " is impossible: longitudes run from -180 to 180"});
}

class SheetChecker {
public:
    SheetChecker(const Sheet& sheet, const Datum* datum, const CheckOptions& options)
        : sheet_(sheet), datum_(datum), tolerance_(options.toleranceMetres)
    {
    }

    std::vector<PlacedFinding> Run()
    {
        if (!datum_)
            Error(sheet_.coordinateSystemLine, "no coordinate system of the wizard is called \"" +
                                                   sheet_.coordinateSystem + "\"; the positions are not checked" +
                                                   (LooksUtf8(codepage::Utf8ToCp932(sheet_.coordinateSystem))
                                                        ? " (its bytes are UTF-8; the wizard writes code page 932)"
                                                        : ""));
        CheckFinite();
        CheckEndPoints();
        std::set<int> used;
        for (std::size_t s = 0; s < sheet_.segments.size(); ++s)
            CheckSegment(sheet_.segments[s], static_cast<int>(s) + 1, used);
        for (const EndPoint& point : sheet_.endPoints)
            if (!used.contains(point.number))
                Warning(point.line, "end point " + std::to_string(point.number) + " ends no segment (a dangle)");
        CheckRepeatedSegments();
        if (datum_ && finite_) {
            const Crossings crossings = FindCrossings(sheet_);
            for (const Crossing& crossing : crossings.found)
                findings_.push_back({{crossing.line, 0, Severity::Error, crossing.message}, crossing.at});
            if (!crossings.complete)
                Warning(0, "the segments were checked for crossings only in part: their legs lie heaped on one "
                           "another");
        }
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
        for (Finding& finding : PositionFindings(sheet_)) {
            findings_.push_back({std::move(finding), {}});
            finite_ = false;
        }
    }

    const EndPoint* EndPointNumbered(int number) const
    {
        return number >= 1 && number <= static_cast<int>(sheet_.endPoints.size()) ? &sheet_.endPoints[number - 1] : nullptr;
    }

    double DistanceToBoundary(const Position& p) const
    {
        double nearest = INFINITY;
        for (int edge = 1; edge <= 4; ++edge) {
            const auto [a, b] = EdgeCorners(edge);
            nearest = std::min(nearest, datum_->DistanceToEdge(At(p), At(sheet_.corners[a]), At(sheet_.corners[b])));
        }
        return nearest;
    }

    void CheckOutside(const Position& p, int line, const std::string& what)
    {
        if (!datum_ || !finite_ || Inside(sheet_, p))
            return;
        const double distance = DistanceToBoundary(p);
        if (distance > tolerance_)
            Warning(line, what + " lies " + Metres(distance) + " outside the sheet");
    }

    void CheckEndPoints()
    {
        for (std::size_t i = 0; i < sheet_.endPoints.size(); ++i) {
            const EndPoint& point = sheet_.endPoints[i];
            const std::string name = "end point " + std::to_string(point.number);
            if (point.number != static_cast<int>(i) + 1)
                Error(point.line, "end point line numbered " + std::to_string(point.number) + ", expected " +
                                      std::to_string(i + 1));
            if (point.locationCode < 0 || point.locationCode > 8) {
                Error(point.line, name + " has the location code " + std::to_string(point.locationCode) +
                                      "; codes run from 0 to 8");
                continue;
            }
            CheckOutside(point.position, point.line, name);
            if (!datum_ || !finite_ || point.locationCode == 0)
                continue;
            double distance = 0;
            if (point.locationCode <= 4) {
                const auto [a, b] = EdgeCorners(point.locationCode);
                distance = datum_->DistanceToEdge(At(point.position), At(sheet_.corners[a]), At(sheet_.corners[b]));
            } else {
                distance = datum_->Distance(At(point.position), At(sheet_.corners[point.locationCode - 5]));
            }
            if (distance > tolerance_)
                Error(point.line, name + " is coded " + std::to_string(point.locationCode) + " (" +
                                      LocationName(point.locationCode) + ") but lies " + Metres(distance) + " from it");
        }
    }

    void CheckEnd(const Segment& segment, const SegmentPoint& point, const char* which, std::set<int>& used)
    {
        const std::string name = "segment " + std::to_string(segment.number);
        if (point.endPointNumber == 0) {
            Error(point.line, name + " " + which + " without an end point number");
            return;
        }
        const EndPoint* end = EndPointNumbered(std::abs(point.endPointNumber));
        if (!end) {
            Error(point.line, name + " " + which + " at end point " + std::to_string(std::abs(point.endPointNumber)) +
                                  "; the sheet has end points 1 to " + std::to_string(sheet_.endPoints.size()));
            return;
        }
        used.insert(end->number);
        if (point.locationCode != end->locationCode)
            Error(point.line, name + " " + which + " at end point " + std::to_string(end->number) + " with the code " +
                                  std::to_string(point.locationCode) + "; the end point's code is " +
                                  std::to_string(end->locationCode));
        if (datum_ && finite_) {
            const double distance = datum_->Distance(At(point.position), At(end->position));
            if (distance > tolerance_)
                Error(point.line, name + " " + which + " " + Metres(distance) + " from end point " +
                                      std::to_string(end->number) + " (line " + std::to_string(end->line) + ")");
        }
    }

    void CheckSegment(const Segment& segment, int expectedNumber, std::set<int>& used)
    {
        const SegmentPoint& first = segment.points.front();
        const std::string name = "segment " + std::to_string(segment.number);
        if (segment.number != expectedNumber)
            Error(first.line, "segment lines numbered " + std::to_string(segment.number) + " where segment " +
                                  std::to_string(expectedNumber) + " was due");
        if (segment.points.size() < 2) {
            Error(first.line, name + " has one point; a segment has at least its two ends");
            return;
        }
        const SegmentPoint& last = segment.points.back();
        CheckEnd(segment, first, "begins", used);
        CheckEnd(segment, last, "ends", used);
        if ((first.endPointNumber > 0) == (last.endPointNumber > 0) && first.endPointNumber != 0 && last.endPointNumber != 0)
            Error(last.line, name + " has both ends " + (first.endPointNumber > 0 ? "upstream" : "downstream") +
                                 " (one end point number is positive, the other negative)");

        std::unordered_set<PointKey, PointKeyHash> seen;
        for (std::size_t k = 0; k < segment.points.size(); ++k) {
            const SegmentPoint& point = segment.points[k];
            if (point.sheetColumn != sheet_.column || point.sheetRow != sheet_.row)
                Error(point.line, "the line's sheet is " + std::to_string(point.sheetColumn) + " " +
                                      std::to_string(point.sheetRow) + ", the file's " + std::to_string(sheet_.column) +
                                      " " + std::to_string(sheet_.row));
            const bool inner = k > 0 && k + 1 < segment.points.size();
            if (inner && (point.endPointNumber != 0 || point.locationCode != -1))
                Error(point.line, "an inner point of " + name + " carries the end point number " +
                                      std::to_string(point.endPointNumber) + " and code " +
                                      std::to_string(point.locationCode) + " (expected 0 and -1)");
            CheckOutside(point.position, point.line, "the point of " + name);
            if (k > 0 && SamePlace(point.position, segment.points[k - 1].position))
                Warning(point.line, "a zero-length leg of " + name + ": the point repeats the one before");
            else if (!seen.insert({point.position.latitude, point.position.longitude}).second &&
                     !(k + 1 == segment.points.size() && std::abs(first.endPointNumber) == std::abs(last.endPointNumber)))
                Warning(point.line, name + " passes this point a second time");
        }

        const EndPoint* upstream = EndPointNumbered(first.endPointNumber > 0 ? first.endPointNumber : last.endPointNumber);
        const EndPoint* downstream =
            EndPointNumbered(first.endPointNumber < 0 ? -first.endPointNumber : -last.endPointNumber);
        if (upstream && downstream && upstream != downstream && upstream->position.height != -99 &&
            downstream->position.height != -99 && upstream->position.height < downstream->position.height) {
            char heights[80];
            std::snprintf(heights, sizeof heights, " (%.2f m) lies below its downstream end %d (%.2f m)",
                          upstream->position.height, downstream->number, downstream->position.height);
            Warning(first.line, name + "'s upstream end " + std::to_string(upstream->number) + heights);
        }
    }

    // Two segments with the same points, in the same order or reversed.
    void CheckRepeatedSegments()
    {
        std::map<std::string, const Segment*> segments;
        for (const Segment& segment : sheet_.segments) {
            std::string forward, backward;
            for (const SegmentPoint& point : segment.points)
                forward.append(reinterpret_cast<const char*>(&point.position.latitude), 2 * sizeof(double));
            for (auto it = segment.points.rbegin(); it != segment.points.rend(); ++it)
                backward.append(reinterpret_cast<const char*>(&it->position.latitude), 2 * sizeof(double));
            const auto [it, added] = segments.emplace(std::min(forward, backward), &segment);
            if (!added)
                Error(segment.points.front().line, "segment " + std::to_string(segment.number) + " repeats segment " +
                                                       std::to_string(it->second->number) + ": the same ends and points");
        }
    }

    const Sheet& sheet_;
    const Datum* datum_;
    double tolerance_;
    bool finite_ = true;
    std::vector<PlacedFinding> findings_;
};

}  // namespace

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

const char* LocationName(int code)
{
    static const char* const names[] = {"inside the sheet",     "the lower edge",         "the right edge",
                                        "the upper edge",       "the left edge",          "the lower-left corner",
                                        "the lower-right corner", "the upper-right corner", "the upper-left corner"};
    return code >= 0 && code <= 8 ? names[code] : "no place";
}

std::vector<PlacedFinding> CheckSheetPlaced(const Sheet& sheet, const Datum* datum, const CheckOptions& options)
{
    return SheetChecker(sheet, datum, options).Run();
}

std::vector<Finding> CheckSheet(const Sheet& sheet, const Datum* datum, const CheckOptions& options)
{
    std::vector<Finding> findings;
    for (PlacedFinding& placed : CheckSheetPlaced(sheet, datum, options))
        findings.push_back(std::move(placed.finding));
    return findings;
}

}  // namespace sheets
