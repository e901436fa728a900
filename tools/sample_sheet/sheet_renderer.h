#pragma once
// Draws the sample sheet as a scan would show it: hypsometric tints and contours inside the
// neatline, the rivers, spot heights at the end points, graticule and grid ticks, corner
// labels and a title in the margin.

#include "image_frame.h"
#include "sheet_design.h"
#include "terrain.h"
#include "zone_projection.h"

#include <QImage>

namespace sample {

QImage RenderSheet(const SampleGeometry& sheet, const ImageFrame& frame, const Terrain& terrain,
                   const ZoneProjection& zone);

}  // namespace sample
