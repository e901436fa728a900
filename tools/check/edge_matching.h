#pragma once
// Across the sheets checked together: every end point on a sheet's edge or corner that lies on
// a neighbouring sheet's boundary has an end point of that sheet within the tolerance. Compared
// in latitude and longitude on one datum (the first sheet's), so sheets of different coordinate
// systems meet. Two uniform grids keep it linear in the number of sheets: one of cells the size
// of a typical sheet, holding the sheets (to find the neighbours along a point's edge), and one
// of cells the size of the tolerance, holding the edge end points (to find a match).

#include "geodesy.h"

#include "dataset/finding.h"

#include <array>
#include <cstddef>
#include <vector>

namespace check {

struct SheetEdges {
    std::size_t file = 0;  // the caller's index of the sheet's file
    int column = 0, row = 0;
    std::array<LatLon, 4> corners{};  // on the common datum
    struct EdgePoint {
        int number = 0, locationCode = 0, line = 0;
        LatLon at;
    };
    std::vector<EdgePoint> points;  // location codes 1 to 8 only
};

struct SheetFinding {
    std::size_t file;
    dataset::Finding finding;
};

// `datum` is the common one, whose ellipsoid measures the distances.
std::vector<SheetFinding> MatchEdges(const std::vector<SheetEdges>& sheets, const Datum& datum, double toleranceMetres);

}  // namespace check
