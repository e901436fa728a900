/*
 * Builds windows of open cells and finds the cheapest path through one. Ellipse and Band both
 * start from Box's all-shut window, clipped to the level, and open cells in it; a caller may shut
 * some again before handing it to Search. In a coarse-to-fine trace, Search first runs in an
 * Ellipse at a coarse level, Band widens that path at the finer level, and Search runs again
 * inside the band.
 */
#include "sis/trace/path_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace sis::trace {
namespace {

// Neighbours in order round the cell, so the odd indices are the diagonals; Search relies on this
// when it tests `k & 1`.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr float kDiagonal = 1.41421356f;

Corridor Box(const CostTiles& tiles, int level, int left, int top, int right, int bottom)
{
    Corridor c;
    c.level = level;
    c.left = std::max(0, left);
    c.top = std::max(0, top);
    c.width = std::max(0, std::min(tiles.Width(level) - 1, right) - c.left + 1);
    c.height = std::max(0, std::min(tiles.Height(level) - 1, bottom) - c.top + 1);
    c.allowed.assign(static_cast<std::size_t>(c.width) * c.height, 0);
    return c;
}

// The length of the shortest 8-connected way: (5, 2) gives 5 + 0.414 * 2 = 5.83. Search uses it
// unscaled, so it is a lower bound only while no cell costs less than 1.
float Octile(int dx, int dy)
{
    dx = std::abs(dx);
    dy = std::abs(dy);
    return static_cast<float>(std::max(dx, dy)) + (kDiagonal - 1) * static_cast<float>(std::min(dx, dy));
}

}  // namespace

Corridor Ellipse(const CostTiles& tiles, int level, Cell from, Cell to, double stretch, double margin)
{
    // With 100 cells between the ends, stretch 2.5 and margin 10, `sum` is 270, and no cell inside
    // lies more than 135 from the centre.
    const double straight = std::hypot(to.x - from.x, to.y - from.y);
    const double sum = stretch * straight + 2 * margin;
    const double cx = (from.x + to.x) / 2.0, cy = (from.y + to.y) / 2.0;
    const int reach = static_cast<int>(std::ceil(sum / 2));
    Corridor c = Box(tiles, level, static_cast<int>(cx) - reach, static_cast<int>(cy) - reach,
                     static_cast<int>(cx) + reach + 1, static_cast<int>(cy) + reach + 1);
    // Row by row: the sum of the distances to the foci falls and then rises along a row, so the
    // row's cells inside lie between the two places it crosses `sum`, found by halving.
    auto inside = [&](double x, double y) {
        const double ax = x - from.x, ay = y - from.y, bx = x - to.x, by = y - to.y;
        return std::sqrt(ax * ax + ay * ay) + std::sqrt(bx * bx + by * by);
    };
    for (int y = 0; y < c.height; ++y) {
        const double py = c.top + y;
        double low = c.left, high = c.left + c.width - 1;
        while (high - low > 0.5) {  // the row's nearest place to the foci
            const double m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
            if (inside(m1, py) < inside(m2, py))
                high = m2;
            else
                low = m1;
        }
        const double middle = (low + high) / 2;
        if (inside(middle, py) > sum)
            continue;
        // `in` has to start inside, which the check above ensures. It stays inside while `out`
        // closes on it, so the result falls short of the crossing by at most 0.25.
        auto edge = [&](double in, double out) {
            while (std::abs(out - in) > 0.25) {
                const double m = (in + out) / 2;
                if (inside(m, py) <= sum)
                    in = m;
                else
                    out = m;
            }
            return in;
        };
        // The quarter makes up for that shortfall: with the crossing at 10.0 and 10.2 returned,
        // ceil(9.95) still opens cell 10.
        const int first = std::max(c.left, static_cast<int>(std::ceil(edge(middle, c.left - 1.0) - 0.25)));
        const int last = std::min(c.left + c.width - 1, static_cast<int>(std::floor(edge(middle, c.left + c.width + 0.0) + 0.25)));
        for (int x = first; x <= last; ++x)
            c.allowed[static_cast<std::size_t>(y) * c.width + (x - c.left)] = 1;
    }
    return c;
}

Corridor Band(const CostTiles& tiles, int level, const std::vector<Cell>& coarse, int coarseLevel, int radius)
{
    const int factor = 1 << (coarseLevel - level);
    int left = std::numeric_limits<int>::max(), top = left, right = std::numeric_limits<int>::min(), bottom = right;
    for (const Cell& cell : coarse) {
        left = std::min(left, cell.x * factor);
        top = std::min(top, cell.y * factor);
        right = std::max(right, cell.x * factor + factor - 1);
        bottom = std::max(bottom, cell.y * factor + factor - 1);
    }
    Corridor c = Box(tiles, level, left - radius, top - radius, right + radius, bottom + radius);
    const int r2 = radius * radius;
    for (const Cell& cell : coarse) {
        // The coarse cell's middle at the finer level: two levels apart the factor is 4, so coarse
        // 5 covers 20 to 23 and its disc is centred on 22.
        const int mx = cell.x * factor + factor / 2 - c.left, my = cell.y * factor + factor / 2 - c.top;
        for (int dy = -radius; dy <= radius; ++dy) {
            const int y = my + dy;
            if (y < 0 || y >= c.height)
                continue;
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = mx + dx;
                if (x >= 0 && x < c.width && dx * dx + dy * dy <= r2)
                    c.allowed[static_cast<std::size_t>(y) * c.width + x] = 1;
            }
        }
    }
    return c;
}

SearchEnd Search(CostTiles& tiles, const Corridor& corridor, Cell from, Cell to, const CancelToken* cancel,
                 std::vector<Cell>& path)
{
    path.clear();
    if (!corridor.Allows(from.x, from.y) || !corridor.Allows(to.x, to.y))
        return SearchEnd::NoPath;
    const int w = corridor.width;
    const std::size_t cells = static_cast<std::size_t>(w) * corridor.height;
    constexpr float kUnseen = std::numeric_limits<float>::infinity();
    std::vector<float> cost(cells, kUnseen);   // the ridge's cost of a cell, once read
    std::vector<float> reached(cells, kUnseen);
    // The direction each cell was entered by, enough to walk back from the goal.
    std::vector<std::uint8_t> came(cells, 255);
    auto index = [&](int x, int y) { return static_cast<std::size_t>(y - corridor.top) * w + (x - corridor.left); };
    auto cellCost = [&](int x, int y, std::size_t i) {
        if (cost[i] == kUnseen)
            cost[i] = tiles.Cost(corridor.level, x, y);
        return cost[i];
    };

    using Entry = std::pair<float, std::uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const std::size_t start = index(from.x, from.y), goal = index(to.x, to.y);
    reached[start] = 0;
    open.emplace(Octile(to.x - from.x, to.y - from.y), static_cast<std::uint32_t>(start));
    std::size_t pops = 0;
    while (!open.empty()) {
        const auto [f, i] = open.top();
        open.pop();
        const int x = static_cast<int>(i % w) + corridor.left, y = static_cast<int>(i / w) + corridor.top;
        // A cell found cheaper is pushed again while its older entry stays queued with a larger
        // `f`, to be dropped here. The small allowance is for float rounding.
        if (f > reached[i] + Octile(to.x - x, to.y - y) + 1e-3f)
            continue;  // a stale entry
        // The search stops when the goal is taken out, not when it is first reached, as a cheaper
        // way to it may still be queued.
        if (i == goal)
            break;
        if ((++pops & 1023) == 0 && cancel && cancel->Cancelled())
            return SearchEnd::Cancelled;
        const float here = cellCost(x, y, i);
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (!corridor.Allows(nx, ny))
                continue;
            const std::size_t n = index(nx, ny);
            // The mean of the two cells' costs times the step's length: costs 1 and 3 across a
            // diagonal make 2 * 1.414 = 2.83.
            const float step = (here + cellCost(nx, ny, n)) * 0.5f * ((k & 1) ? kDiagonal : 1.0f);
            const float g = reached[i] + step;
            if (g < reached[n]) {
                reached[n] = g;
                came[n] = static_cast<std::uint8_t>(k);
                open.emplace(g + Octile(to.x - nx, to.y - ny), static_cast<std::uint32_t>(n));
            }
        }
    }
    if (reached[goal] == kUnseen)
        return SearchEnd::NoPath;
    // Undoes the entering steps from the goal back to the start. With `from` equal to `to` the
    // path is that one cell.
    for (std::size_t i = goal;;) {
        const int x = static_cast<int>(i % w) + corridor.left, y = static_cast<int>(i / w) + corridor.top;
        path.push_back({x, y});
        if (i == start)
            break;
        const int k = came[i];
        i = index(x - kDx[k], y - kDy[k]);
    }
    std::reverse(path.begin(), path.end());
    return SearchEnd::Found;
}

}  // namespace sis::trace
