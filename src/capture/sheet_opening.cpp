/*
 * Rebuilds a pass from a saved sheet and moves single end points, with the GIS converting between
 * geographic and map positions. Opening gathers the map positions in a local table first and hands
 * them over in one call at the end, so a failure on the way leaves the pass as it was. A move goes
 * the other way: the clicked map position is converted to a geographic one, and only then is the
 * pass changed and its work drawn again.
 */
#include "capture/sheet_opening.h"

#include "capture/coordinate_systems.h"
#include "capture/end_points.h"
#include "capture/pass_drawing.h"
#include "dataset/pass_corrections.h"
#include "dataset/work_state.h"
#include "gislink/command_text.h"
#include "gislink/commands.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"

#include <algorithm>
#include <cstdlib>

namespace capture {
namespace {

// Exactly what the GIS holds once the position is drawn: the drawing commands carry 15 digits.
double AsDrawn(double value) { return gislink::NumericValue(gislink::StrForm(value)); }

std::optional<geometry::MapPoint> ToMap(gislink::Link& link, const dataset::Position& at, std::string_view system)
{
    const gislink::Reply reply = gislink::GisGetAxesFromLatLonHgt(link, at.latitude, at.longitude, at.height, system);
    if (!reply || reply->empty())
        return std::nullopt;
    geometry::MapPoint map;
    gislink::ParseTriple(map.x, map.y, map.z, *reply);
    // Rounded the way the drawing commands round, so that a later click on the drawn point can
    // match the stored position exactly, as IdentifyEndPoint requires.
    return geometry::MapPoint{AsDrawn(map.x), AsDrawn(map.y), AsDrawn(map.z)};
}

// Asked only after a failed conversion: if the GIS window still exists the position itself was not
// converted, otherwise the GIS has gone.
ConversionFailure WhyNot(const gislink::Link& link)
{
    return gislink::GisLinkWindowExists(link) ? ConversionFailure::NotConverted : ConversionFailure::GisGone;
}

// Zero-based place of the name in the list, or -1 when it is not listed; OpenSheet passes the -1
// on and does not fail for it.
int ListedAt(const std::string& system)
{
    const std::vector<std::string> names = CoordinateSystemNames();
    const auto found = std::find(names.begin(), names.end(), system);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

std::optional<ConversionFailure> OpenSheet(gislink::Link& link, dataset::PassModel& pass, const dataset::Sheet& sheet)
{
    const gislink::TakenOver held(link);
    dataset::PassPositions positions;
    for (const dataset::EndPoint& endPoint : sheet.endPoints) {
        const auto at = ToMap(link, endPoint.position, sheet.coordinateSystem);
        if (!at)
            return WhyNot(link);
        positions.endPoints.push_back(*at);
    }
    for (const dataset::Segment& segment : sheet.segments) {
        // Added even for a segment without points, so that the runs keep the order and count of
        // the sheet's segments.
        auto& run = positions.segments.emplace_back();
        for (const dataset::SegmentPoint& point : segment.points) {
            // The sign does not matter here. With 3 end points, -3 gives n = 3 and takes element 2
            // of the table, while 0 or 4 falls through to converting the point's own position.
            const auto n = static_cast<std::size_t>(std::abs(point.endPointNumber));
            if (n >= 1 && n <= positions.endPoints.size()) {
                run.push_back(positions.endPoints[n - 1]);
                continue;
            }
            const auto at = ToMap(link, point.position, sheet.coordinateSystem);
            if (!at)
                return WhyNot(link);
            run.push_back(*at);
        }
    }
    dataset::TakeSheet(pass, sheet, std::move(positions), ListedAt(sheet.coordinateSystem));
    return std::nullopt;
}

std::optional<ConversionFailure> MoveEndPointTo(gislink::Link& link, dataset::PassModel& pass, int number,
                                                const geometry::MapPoint& clicked)
{
    const dataset::WorkState& state = pass.State();
    // End points are numbered from 1 and their number is also their entry in gPoints, so the range
    // is checked before the table is read.
    if (number < 1 || number > state.gEndPointCount)
        return ConversionFailure::NotConverted;
    const geometry::MapPoint at{clicked.x, clicked.y, state.gPoints[static_cast<std::size_t>(number)].z};
    const Conversion converted = ToGeographic(link, at, state.gCoordinateSystem);
    if (converted.failure)
        return converted.failure;
    dataset::MoveEndPoint(pass, number, at, converted.positions.front());
    return std::nullopt;
}

MoveOutcome MoveEndPointByClick(gislink::Link& link, dataset::PassModel& pass, int number,
                                const LetEventsRun& letEventsRun)
{
    // Declared outside the block because the outcome is still needed after the take-over has ended
    // with the block.
    gislink::Pick pick;
    {
        const gislink::TakenOver held(link);
        gislink::GisPrompt(link, "端点" + EndPointNumberLabel(number) + "の新しい位置をクリックして下さい．＜[Esc]キーで中止＞");
        if (letEventsRun)
            letEventsRun();
        pick = gislink::GisGetPosition(link);
        // With the link lost there is no GIS left to clear the prompt in.
        if (pick.outcome != gislink::PickOutcome::LinkLost)
            gislink::GisPrompt(link, "");
    }
    switch (pick.outcome) {
    case gislink::PickOutcome::Click: break;
    case gislink::PickOutcome::LinkLost: return MoveOutcome::GisGone;
    default: return MoveOutcome::Abandoned;
    }
    if (const auto failure = MoveEndPointTo(link, pass, number, pick.at))
        return *failure == ConversionFailure::GisGone ? MoveOutcome::GisGone : MoveOutcome::NotConverted;
    // Comes after the change, since the drawing is made from the pass's state.
    RedrawPassWork(link, pass.State());
    return MoveOutcome::Moved;
}

}  // namespace capture
