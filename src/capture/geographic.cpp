/*
 * Turns map positions into latitude, longitude and height by asking the GIS for one at a time. The
 * version for several calls the single one per position, so each request has its own takeover.
 */
#include "capture/geographic.h"

#include "gislink/commands.h"
#include "gislink/link.h"
#include "gislink/taken_over.h"

namespace capture {

Conversion ToGeographic(gislink::Link& link, const geometry::MapPoint& at, std::string_view coordinateSystem)
{
    const gislink::TakenOver held(link);
    const gislink::Reply reply = gislink::GisGetLatLonHgtFromAxes(link, at.x, at.y, at.z, coordinateSystem);
    Conversion conversion;
    if (!reply || reply->empty()) {
        // The reason is looked up after the request failed, by whether the link window still
        // exists.
        conversion.failure =
            gislink::GisLinkWindowExists(link) ? ConversionFailure::NotConverted : ConversionFailure::GisGone;
    } else {
        Geographic& converted = conversion.positions.emplace_back();
        gislink::ParseTriple(converted.latitude, converted.longitude, converted.height, *reply);
    }
    return conversion;
}

Conversion ToGeographic(gislink::Link& link, std::span<const geometry::MapPoint> positions,
                        std::string_view coordinateSystem)
{
    Conversion all;
    all.positions.reserve(positions.size());
    for (const geometry::MapPoint& at : positions) {
        Conversion one = ToGeographic(link, at, coordinateSystem);
        // A failed result carries no positions, so returning it drops those gathered so far: a
        // failure at the third of five loses the first two.
        if (one.failure)
            return one;
        all.positions.push_back(one.positions.front());
    }
    return all;
}

}  // namespace capture
