/*
 * Turns the bytes of a dataset file into corners, end points, segment courses and findings in map
 * coordinates. ReviewDataset reads the sheet, then passes its positions through one Placer, which
 * converts them and remembers where each file line landed. Findings are looked up in that memory,
 * so the sheet has to be placed before they are. A failed read or conversion of the sheet yields
 * no review, only the reasons.
 */
#include "sis/review/dataset_review.h"

#include "dataset/dataset_reader.h"
#include "sheets/geodesy.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_network.h"

#include <algorithm>
#include <map>

namespace review {
namespace {

// Every position of the sheet brought back into the map, with where each file line lies.
class Placer {
public:
    Placer(const dataset::Sheet& sheet, sis::CoordinateConverter& converter, const crs::ConversionSettings& settings)
        : sheet_(sheet), converter_(converter), settings_(settings)
    {
    }

    // A failure keeps only the first reason, so callers may carry on and ask Error() once at the
    // end. When several positions share a line, the last one converted is the place At() gives.
    std::optional<sis::MapPoint> Place(const dataset::Position& position, int line)
    {
        std::string error;
        auto at = converter_.FromGeographic(sheet_.coordinateSystem, position.latitude, position.longitude, settings_, error);
        if (!at) {
            if (error_.empty())
                error_ = error;
            return std::nullopt;
        }
        at->z = position.height;
        if (line > 0)
            places_[line] = *at;
        return at;
    }

    std::optional<sis::MapPoint> At(int line) const
    {
        const auto it = places_.find(line);
        return it == places_.end() ? std::nullopt : std::optional(it->second);
    }

    // The first position that could not be brought back, and why.
    const std::string& Error() const { return error_; }

private:
    const dataset::Sheet& sheet_;
    sis::CoordinateConverter& converter_;
    const crs::ConversionSettings& settings_;
    std::map<int, sis::MapPoint> places_;
    std::string error_;
};

std::vector<int> StrahlerOrders(const dataset::Sheet& sheet)
{
    sheets::RiverNetwork network;
    sheets::AddSegments(network, sheet, 0);
    return network.Orders().strahler;
}

// Positions match only when x and y are exactly equal; height plays no part. Places keep the order
// of their first findings: findings at A, B, A give A with {0, 2} and B with {1}.
std::vector<FindingPlace> PlacesOf(const std::vector<FindingMark>& findings)
{
    std::map<std::pair<double, double>, std::size_t> at;  // a place's index by its map position
    std::vector<FindingPlace> places;
    for (std::size_t k = 0; k < findings.size(); ++k) {
        if (!findings[k].at)
            continue;
        const auto [it, added] = at.try_emplace({findings[k].at->x, findings[k].at->y}, places.size());
        if (added)
            places.push_back({*findings[k].at, {}});
        places[it->second].findings.push_back(k);
    }
    // Stable, so that indexes stay ascending within errors and within the rest: warning 1, error 4
    // and warning 6 become 4, 1, 6.
    for (FindingPlace& place : places)
        std::stable_sort(place.findings.begin(), place.findings.end(), [&](std::size_t a, std::size_t b) {
            return findings[a].finding.severity == dataset::Severity::Error &&
                   findings[b].finding.severity != dataset::Severity::Error;
        });
    return places;
}

}  // namespace

// The indexes must belong to this same review. An empty list gives an empty text, and no newline
// follows the last finding.
std::string FindingsText(const DatasetReview& review, const std::vector<std::size_t>& findings)
{
    std::string text;
    for (std::size_t k : findings) {
        const dataset::Finding& f = review.findings[k].finding;
        text += (text.empty() ? "" : "\n") + std::string("line ") + std::to_string(f.line) + ": " +
                (f.severity == dataset::Severity::Error ? "error" : "warning") + ": " + f.message;
    }
    return text;
}

ReviewResult ReviewDataset(std::string_view bytes, sis::CoordinateConverter& converter,
                           const crs::ConversionSettings& settings)
{
    dataset::ReadResult read = dataset::ReadDataset(bytes);
    if (!read.sheet)
        return {std::nullopt, std::move(read.findings)};
    const dataset::Sheet& sheet = *read.sheet;

    DatasetReview review;
    review.coordinateSystem = sheet.coordinateSystem;
    Placer placer(sheet, converter, settings);
    for (std::size_t k = 0; k < sheet.corners.size(); ++k)
        if (const auto at = placer.Place(sheet.corners[k], sheet.cornerLines[k]))
            review.corners[k] = *at;
    for (const dataset::EndPoint& point : sheet.endPoints)
        if (const auto at = placer.Place(point.position, point.line))
            review.endPoints.push_back({*at, point.number, point.locationCode});
    const std::vector<int> orders = StrahlerOrders(sheet);
    for (std::size_t s = 0; s < sheet.segments.size(); ++s) {
        SegmentCourse course{sheet.segments[s].number, {}, s < orders.size() ? orders[s] : 0};
        for (const dataset::SegmentPoint& point : sheet.segments[s].points)
            if (const auto at = placer.Place(point.position, point.line))
                course.points.push_back(*at);
        review.segments.push_back(std::move(course));
    }
    // Asked once every position has been tried: a single failure discards the whole review, so no
    // half-placed sheet is returned.
    if (!placer.Error().empty())
        return {std::nullopt, {{sheet.coordinateSystemLine, 0, dataset::Severity::Error, placer.Error()}}};

    sheets::Geodesy geodesy(settings);
    std::string error;
    const sheets::Datum* datum = geodesy.DatumOf(sheet.coordinateSystem, error);
    for (sheets::PlacedFinding& placed : sheets::CheckSheetPlaced(sheet, datum, sheets::CheckOptions{})) {
        std::optional<sis::MapPoint> at = placer.At(placed.finding.line);
        // A finding's own position overrides its line's place, even when the conversion fails and
        // leaves it with none. Such a failure does not reject the review, as Error() was asked
        // earlier.
        if (placed.at)
            at = placer.Place({placed.at->latitude, placed.at->longitude, 0}, 0);  // 0: no line of its own
        review.findings.push_back({std::move(placed.finding), at});
    }
    // Comes last because places hold indexes into the finished list of findings.
    review.places = PlacesOf(review.findings);
    return {std::move(review), {}};
}

}  // namespace review
