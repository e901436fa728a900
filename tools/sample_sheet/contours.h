#pragma once
// Contour lines of the terrain by marching squares, as pieces in image coordinates.

#include "terrain.h"

#include <QLineF>

#include <vector>

namespace sample {

struct ContourPieces {
    std::vector<QLineF> ordinary;
    std::vector<QLineF> index;  // every `indexEvery` intervals, drawn heavier
};

ContourPieces TraceContours(const Terrain& terrain, double interval, int indexEvery);

}  // namespace sample
