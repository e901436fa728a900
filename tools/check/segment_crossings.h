#pragma once
// Segments that meet anywhere but at an end point they share: legs that cross, touch or overlap.
// The legs go into a uniform grid over the sheet (about one leg per cell) and only legs sharing
// a cell are compared, each pair once.

#include "dataset/sheet.h"

#include <cstddef>
#include <string>
#include <vector>

namespace check {

struct Crossing {
    int line;  // of the first leg's first point
    std::string message;
};

// One finding per pair of segments (a segment with itself when it crosses itself); at most
// kMaxCrossings.
inline constexpr std::size_t kMaxCrossings = 100;
std::vector<Crossing> FindCrossings(const dataset::Sheet& sheet);

}  // namespace check
