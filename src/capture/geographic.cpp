#include "capture/geographic.h"

#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"

namespace capture {

std::vector<MapPosition> PointTablePositions(const dataset::WorkState& state, std::size_t first, std::size_t count)
{
    std::vector<MapPosition> positions;
    positions.reserve(count);
    for (std::size_t n = first; n < first + count; ++n)
        positions.push_back({state.gPointX[n], state.gPointY[n], state.gPointZ[n]});
    return positions;
}

Conversion ToGeographic(const MapPosition& at, std::string_view coordinateSystem)
{
    const gislink::TakenOver held;
    const gislink::Reply reply = gislink::GisGetLatLonHgtFromAxes(at.x, at.y, at.z, coordinateSystem);
    Conversion conversion;
    if (!reply || reply->empty()) {
        conversion.failure =
            gislink::GisLinkWindowExists() ? ConversionFailure::NotConverted : ConversionFailure::GisGone;
    } else {
        Geographic& converted = conversion.positions.emplace_back();
        gislink::ParseTriple(converted.latitude, converted.longitude, converted.height, *reply);
    }
    return conversion;
}

Conversion ToGeographic(std::span<const MapPosition> positions, std::string_view coordinateSystem)
{
    Conversion all;
    all.positions.reserve(positions.size());
    for (const MapPosition& at : positions) {
        Conversion one = ToGeographic(at, coordinateSystem);
        if (one.failure)
            return one;
        all.positions.push_back(one.positions.front());
    }
    return all;
}

}  // namespace capture
