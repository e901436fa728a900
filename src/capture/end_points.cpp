/*
 * Keeps a run's numbered end points in step between the work state's tables and the marks on the
 * map. A new one is written to the entry after the count, drawn, and only then counted and noted
 * in the journal; a take-back changes the map first and lowers the count last. The count alone
 * says which entries are in use, and conversion reads exactly those, handing back numbered parts.
 */
#include "capture/end_points.h"

#include "capture/geographic.h"
#include "capture/map_drawing.h"
#include "dataset/pass_journal.h"
#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "gislink/taken_over.h"

namespace capture {
namespace {

constexpr double kCircleRadius = 100;

void DrawEndPointAt(gislink::Link& link, const dataset::WorkState& state, std::size_t n)
{
    const geometry::MapPoint& at = state.gPoints[n];
    DrawEndPoint(link, at.x, at.y, at.z);
}

}  // namespace

std::string EndPointNumberLabel(int number) { return gislink::StrForm(static_cast<std::int32_t>(number)) + ' '; }

// StoreEndPoint counts without asking, so this has to hold before it is called: at 255 one more
// increment would wrap the byte to 0.
bool EndPointRoomLeft(const dataset::WorkState& state) { return state.gEndPointCount < kMaxEndPoints; }

void DrawEndPoint(gislink::Link& link, double x, double y, double z)
{
    gislink::GisDeselectAll(link);
    // Point before circle puts end point n's items at list positions 2n - 2 and 2n - 1, counted
    // from 0; TakeBackEndPoint opens the only end point's items by these positions.
    gislink::GisCreatePoint(link, x, y, z, "By Overlay", 0, 5);
    gislink::GisAddToList(link, kEndPointList);
    gislink::GisCreateCircle(link, x, y, z, kCircleRadius);
    gislink::GisAddToList(link, kEndPointList);
    gislink::GisCloseItem(link);
}

void MakeWorkOverlay(gislink::Link& link, dataset::WorkState& state)
{
    gislink::GisCreateInternalOverlay(link, "", 0);
    state.gWorkOverlay = true;
    dataset::NoteState(state);
}

void MakeWorkOverlayForFirstEndPoint(gislink::Link& link, dataset::WorkState& state)
{
    // Has to run before StoreEndPoint, which raises the count and so closes this case.
    if (state.gEndPointCount == 0)
        MakeWorkOverlay(link, state);
}

void StoreEndPoint(gislink::Link& link, dataset::WorkState& state, const geometry::MapPoint& clicked, double elevation,
                   int locationCode)
{
    const std::size_t n = state.gEndPointCount + 1u;
    state.gPoints.Grow(n);
    state.gPoints[n] = {clicked.x, clicked.y, elevation};
    {
        // The block limits the takeover to the drawing: the GIS is given back before the count and
        // the journal are touched.
        const gislink::TakenOver held(link);
        DrawEndPointAt(link, state, n);
        state.gEndPointLocation.Grow(n);
        state.gEndPointLocation[n] = static_cast<std::uint8_t>(locationCode);
    }
    // Raised before the notes, so that NoteState is handed a state that already includes the new
    // end point.
    ++state.gEndPointCount;
    dataset::NotePoint(state, n, dataset::Durability::Soon);
    dataset::NoteLocation(state, n);
    dataset::NoteState(state);
}

bool TakeBackEndPoint(gislink::Link& link, dataset::WorkState& state)
{
    switch (state.gEndPointCount) {
    case 0: return false;
    case 1:
        // Circle, then point: the two items of the only end point.
        gislink::GisOpenList(link, kEndPointList, 1);
        gislink::GisDeleteItem(link);
        gislink::GisOpenList(link, kEndPointList, 0);
        gislink::GisDeleteItem(link);
        gislink::GisEmptyList(link, kEndPointList);
        break;
    default:
        // With several end points all marks go and the remaining ones are drawn again. The count
        // is still the old one here, so at 3 the loop draws 1 and 2 and leaves out the last.
        EraseEndPointMarks(link);
        for (std::size_t n = 1; n < state.gEndPointCount; ++n)
            DrawEndPointAt(link, state, n);
        break;
    }
    gislink::GisRedraw(link, 0);
    --state.gEndPointCount;
    dataset::NoteState(state);
    return true;
}

Converted<std::vector<dataset::EndPoint>> ConvertEndPoints(gislink::Link& link, const dataset::WorkState& state)
{
    const Conversion converted =
        ToGeographic(link, state.gPoints.Run(1, state.gEndPointCount), state.gCoordinateSystem);
    if (converted.failure)
        return {{}, converted.failure};
    Converted<std::vector<dataset::EndPoint>> endPoints;
    // End points count from 1 and positions from 0: end point 1 takes positions[0].
    for (std::size_t n = 1; n <= converted.positions.size(); ++n)
        endPoints.parts.push_back({static_cast<int>(n), converted.positions[n - 1], state.gEndPointLocation[n], 0});
    return endPoints;
}

}  // namespace capture
