#include "capture/geographic.h"

#include "gislink/commands.h"

namespace capture {

Geographic ToGeographic(double x, double y, double z, std::string_view coordinateSystem)
{
    gislink::GisTakeOver();
    const std::string reply = gislink::GisGetLatLonHgtFromAxes(x, y, z, coordinateSystem);
    Geographic at;
    gislink::ParseTriple(at.latitude, at.longitude, at.height, reply);
    gislink::GisRelease(1);
    return at;
}

}  // namespace capture
