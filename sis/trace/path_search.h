#pragma once
// The cheapest 8-connected path between two cells of one level of the cost tiles, by A* with the
// straight (octile) distance times the least cost as its heuristic, never leaving a window's
// allowed cells.

#include "sis/trace/cost_tiles.h"

#include <optional>
#include <vector>

namespace sis::trace {

struct Cell {
    int x = 0, y = 0;
};

// The cells a search may enter: a box of one level, with a flag for each of its cells.
struct Corridor {
    int level = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> allowed;

    bool Allows(int x, int y) const
    {
        x -= left;
        y -= top;
        return x >= 0 && y >= 0 && x < width && y < height && allowed[static_cast<std::size_t>(y) * width + x];
    }
};

// The cells inside the ellipse round `from` and `to` whose points are at most `stretch` times
// the straight distance, plus `margin` cells, away along both; within the level's bounds.
Corridor Ellipse(const CostTiles& tiles, int level, Cell from, Cell to, double stretch, double margin);
// The cells within `radius` of a path of a coarser level, at `level`.
Corridor Band(const CostTiles& tiles, int level, const std::vector<Cell>& coarse, int coarseLevel, int radius);

enum class SearchEnd { Found, NoPath, Cancelled };

// From `from` to `to` (both allowed); the cells in order, ends included.
SearchEnd Search(CostTiles& tiles, const Corridor& corridor, Cell from, Cell to, const CancelToken* cancel,
                 std::vector<Cell>& path);

}  // namespace sis::trace
