#pragma once
// The catalogue's shapes as GDAL's geometries and back, longitude as x and latitude as y.

#include "sheets/geodesy.h"

#include <ogr_geometry.h>

#include <array>
#include <memory>
#include <vector>

namespace catalogue {

std::unique_ptr<OGRPolygon> PolygonOf(const std::array<sheets::LatLon, 4>& corners);
std::unique_ptr<OGRLineString> LineOf(const std::vector<sheets::LatLon>& points);

// The first four corners of the polygon's ring; zeros when it has fewer.
std::array<sheets::LatLon, 4> CornersOf(const OGRGeometry* polygon);
std::vector<sheets::LatLon> PointsOf(const OGRGeometry* line);

}  // namespace catalogue
