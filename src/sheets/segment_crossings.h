#pragma once
// Segments that meet anywhere but at an end point they share: legs that cross, touch or overlap.
// The legs go into a uniform grid over the sheet (about one leg per cell, coarser where long legs
// would fill too many cells) and only legs sharing a cell are compared, each pair once.

#include "sheets/geodesy.h"

#include "dataset/sheet.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sheets {

struct Crossing {
    int line;  // of the first point of the leg it is told on
    std::string message;
    LatLon at;  // where the legs meet
};

// Each place where two segments meet (or a segment meets itself) told twice, on the line of each
// of the two legs, naming the other; at most kMaxCrossings places. Legs heaped on one another (a
// trace run back and forth over one place) would make the grid compare nearly every pair: the
// work is bounded by kMaxComparisons leg pairs, the grid's size by kMaxCellEntries cells a leg on
// average, and a search cut short says so in `complete`.
inline constexpr std::size_t kMaxCrossings = 100;
inline constexpr std::size_t kMaxComparisons = 20'000'000;
inline constexpr std::size_t kMaxCellEntries = 16;

struct Crossings {
    std::vector<Crossing> found;
    bool complete = true;
};
Crossings FindCrossings(const dataset::Sheet& sheet);

}  // namespace sheets
