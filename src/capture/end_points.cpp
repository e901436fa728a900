#include "capture/end_points.h"

#include "capture/geographic.h"
#include "capture/map_drawing.h"
#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "gislink/taken_over.h"

namespace capture {
namespace {

constexpr double kCircleRadius = 100;

void DrawEndPointAt(const dataset::WorkState& state, std::size_t n)
{
    const geometry::MapPoint& at = state.gPoints[n];
    DrawEndPoint(at.x, at.y, at.z);
}

}  // namespace

std::string EndPointNumberLabel(int number) { return gislink::StrForm(static_cast<std::int32_t>(number)) + ' '; }

bool EndPointRoomLeft(const dataset::WorkState& state) { return state.gEndPointCount < kMaxEndPoints; }

void DrawEndPoint(double x, double y, double z)
{
    gislink::GisDeselectAll();
    gislink::GisCreatePoint(x, y, z, "By Overlay", 0, 5);
    gislink::GisAddToList(kEndPointList);
    gislink::GisCreateCircle(x, y, z, kCircleRadius);
    gislink::GisAddToList(kEndPointList);
    gislink::GisCloseItem();
}

void MakeWorkOverlayForFirstEndPoint(dataset::WorkState& state)
{
    if (state.gEndPointCount != 0)
        return;
    gislink::GisCreateInternalOverlay("", 0);
    state.gWorkOverlay = true;
}

void StoreEndPoint(dataset::WorkState& state, const geometry::MapPoint& clicked, double elevation, int locationCode)
{
    const std::size_t n = state.gEndPointCount + 1u;
    state.gPoints.Grow(n);
    state.gPoints[n] = {clicked.x, clicked.y, elevation};
    {
        const gislink::TakenOver held;
        DrawEndPointAt(state, n);
        state.gEndPointLocation.Grow(n);
        state.gEndPointLocation[n] = static_cast<std::uint8_t>(locationCode);
    }
    ++state.gEndPointCount;
}

bool TakeBackEndPoint(dataset::WorkState& state)
{
    switch (state.gEndPointCount) {
    case 0: return false;
    case 1:
        // Circle, then point: the two items of the only end point.
        gislink::GisOpenList(kEndPointList, 1);
        gislink::GisDeleteItem();
        gislink::GisOpenList(kEndPointList, 0);
        gislink::GisDeleteItem();
        gislink::GisEmptyList(kEndPointList);
        break;
    default:
        EraseEndPointMarks();
        for (std::size_t n = 1; n < state.gEndPointCount; ++n)
            DrawEndPointAt(state, n);
        break;
    }
    gislink::GisRedraw(0);
    --state.gEndPointCount;
    return true;
}

Converted<std::vector<dataset::EndPoint>> ConvertEndPoints(const dataset::WorkState& state)
{
    const Conversion converted = ToGeographic(state.gPoints.Run(1, state.gEndPointCount), state.gCoordinateSystem);
    if (converted.failure)
        return {{}, converted.failure};
    Converted<std::vector<dataset::EndPoint>> endPoints;
    for (std::size_t n = 1; n <= converted.positions.size(); ++n)
        endPoints.parts.push_back({static_cast<int>(n), converted.positions[n - 1], state.gEndPointLocation[n], 0});
    return endPoints;
}

}  // namespace capture
