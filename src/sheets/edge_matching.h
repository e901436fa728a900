#pragma once
// Across the sheets checked together: every end point on a sheet's edge or corner that lies on
// a neighbouring sheet's boundary has an end point of that sheet within the tolerance. Compared
// in latitude and longitude on one datum (the first sheet's), so sheets of different coordinate
// systems meet. Two uniform grids keep it linear in the number of sheets: one of cells the size
// of a typical sheet, holding the sheets (to find the neighbours along a point's edge), and one
// of cells the size of the tolerance, holding each sheet's edge end points apart (to find a
// match among one neighbour's).

#include "sheets/geodesy.h"

#include "dataset/finding.h"
#include "dataset/sheet.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace sheets {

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

// The sheet's corners and edge end points carried from its datum onto the common one; nullopt
// when PROJ has no way between them.
std::optional<SheetEdges> EdgesOf(const dataset::Sheet& sheet, std::size_t file, const Datum& datum, const Datum& common,
                                  Geodesy& geodesy);

struct SheetFinding {
    std::size_t file;
    dataset::Finding finding;
};

// Two end points of neighbouring sheets within the tolerance: indexes into `sheets` and into
// their `points`. Each pair is given once for each of its two points.
struct EdgeMatch {
    std::size_t sheet, point, otherSheet, otherPoint;
};

struct EdgeMatching {
    std::vector<SheetFinding> findings;  // one per unmatched point and neighbour
    std::vector<EdgeMatch> matches;
};

// `datum` is the common one, whose ellipsoid measures the distances.
EdgeMatching MatchEdges(const std::vector<SheetEdges>& sheets, const Datum& datum, double toleranceMetres);

}  // namespace sheets
