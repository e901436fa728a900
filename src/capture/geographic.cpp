#include "capture/geographic.h"

#include "dataset/work_state.h"
#include "gislink/commands.h"
#include "gislink/link.h"

namespace capture {

std::vector<MapPosition> PointTablePositions(const dataset::WorkState& state, std::size_t first, std::size_t count)
{
    std::vector<MapPosition> positions;
    positions.reserve(count);
    for (std::size_t n = first; n < first + count; ++n)
        positions.push_back({state.gPointX[n], state.gPointY[n], state.gPointZ[n]});
    return positions;
}

std::optional<Geographic> ToGeographic(const MapPosition& at, std::string_view coordinateSystem)
{
    gislink::GisTakeOver();
    const std::string reply = gislink::GisGetLatLonHgtFromAxes(at.x, at.y, at.z, coordinateSystem);
    const bool replied = gislink::LinkState().lastResult != 0;
    Geographic converted;
    if (replied)
        gislink::ParseTriple(converted.latitude, converted.longitude, converted.height, reply);
    gislink::GisRelease(1);
    if (!replied)
        return std::nullopt;
    return converted;
}

std::optional<std::vector<Geographic>> ToGeographic(std::span<const MapPosition> positions,
                                                    std::string_view coordinateSystem)
{
    std::vector<Geographic> converted;
    converted.reserve(positions.size());
    for (const MapPosition& at : positions) {
        const std::optional<Geographic> one = ToGeographic(at, coordinateSystem);
        if (!one)
            return std::nullopt;
        converted.push_back(*one);
    }
    return converted;
}

}  // namespace capture
