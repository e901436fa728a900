/*
 * Turns the catalogue's corners and point lists into OGR polygons and lines, and reads them back
 * from a geometry. Both directions put longitude in x and latitude in y. The readers accept a null
 * geometry or one of another type and answer with zeros or an empty list instead of an error.
 */
#include "tools/catalogue/ogr_geometry.h"

namespace catalogue {

std::unique_ptr<OGRPolygon> PolygonOf(const std::array<sheets::LatLon, 4>& corners)
{
    auto ring = std::make_unique<OGRLinearRing>();
    for (const sheets::LatLon& corner : corners)
        ring->addPoint(corner.longitude, corner.latitude);
    // A ring is closed by repeating its first point, so four corners become five points, of which
    // CornersOf reads back the first four.
    ring->addPoint(corners[0].longitude, corners[0].latitude);
    auto polygon = std::make_unique<OGRPolygon>();
    // The polygon takes ownership of the released ring.
    polygon->addRingDirectly(ring.release());
    return polygon;
}

std::unique_ptr<OGRLineString> LineOf(const std::vector<sheets::LatLon>& points)
{
    auto line = std::make_unique<OGRLineString>();
    line->setNumPoints(static_cast<int>(points.size()), false);
    for (std::size_t i = 0; i < points.size(); ++i)
        line->setPoint(static_cast<int>(i), points[i].longitude, points[i].latitude);
    return line;
}

std::array<sheets::LatLon, 4> CornersOf(const OGRGeometry* geometry)
{
    std::array<sheets::LatLon, 4> corners{};
    const auto* polygon = geometry ? dynamic_cast<const OGRPolygon*>(geometry) : nullptr;
    const OGRLinearRing* ring = polygon ? polygon->getExteriorRing() : nullptr;
    if (!ring || ring->getNumPoints() < 4)
        return corners;
    for (int i = 0; i < 4; ++i)
        corners[static_cast<std::size_t>(i)] = {ring->getY(i), ring->getX(i)};
    return corners;
}

std::vector<sheets::LatLon> PointsOf(const OGRGeometry* geometry)
{
    std::vector<sheets::LatLon> points;
    const auto* line = geometry ? dynamic_cast<const OGRLineString*>(geometry) : nullptr;
    if (!line)
        return points;
    points.reserve(static_cast<std::size_t>(line->getNumPoints()));
    for (int i = 0; i < line->getNumPoints(); ++i)
        points.push_back({line->getY(i), line->getX(i)});
    return points;
}

}  // namespace catalogue
