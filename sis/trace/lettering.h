#pragma once
// Lettering printed in the river's own ink (a river's name beside it): each letter is a short
// blob of strong ink standing alone, where the river is one long line. A cheap path may hop from
// letter to letter across a pale stretch of the river; the letters it hopped on are found here so
// that the search can be run again without them.

#include "sis/trace/path_search.h"

#include <vector>

namespace sis::trace {

// The cells of the letters a level-0 path steps on: among three or more short pieces of strong
// ink in a row, those that are the strong core of a blob no wider than `letterPixels` that stands
// alone and spreads both ways, widened by `strokePixels` to take in its blurred fringe. Empty when the path steps on no lettering.
std::vector<Cell> LetteringOnPath(CostTiles& tiles, const std::vector<Cell>& path, double strokePixels,
                                  double letterPixels);

// Shuts `cells` (of level 0) in a corridor of any level, except the cells `keep` lie in.
void Shut(Corridor& corridor, const std::vector<Cell>& cells, Cell keepFrom, Cell keepTo);

}  // namespace sis::trace
