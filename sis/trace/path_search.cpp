#include "sis/trace/path_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace sis::trace {
namespace {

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

float Octile(int dx, int dy)
{
    dx = std::abs(dx);
    dy = std::abs(dy);
    return static_cast<float>(std::max(dx, dy)) + (kDiagonal - 1) * static_cast<float>(std::min(dx, dy));
}

}  // namespace

Corridor Ellipse(const CostTiles& tiles, int level, Cell from, Cell to, double stretch, double margin)
{
    const double straight = std::hypot(to.x - from.x, to.y - from.y);
    const double sum = stretch * straight + 2 * margin;
    const double cx = (from.x + to.x) / 2.0, cy = (from.y + to.y) / 2.0;
    const int reach = static_cast<int>(std::ceil(sum / 2));
    Corridor c = Box(tiles, level, static_cast<int>(cx) - reach, static_cast<int>(cy) - reach,
                     static_cast<int>(cx) + reach + 1, static_cast<int>(cy) + reach + 1);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const double px = c.left + x, py = c.top + y;
            if (std::hypot(px - from.x, py - from.y) + std::hypot(px - to.x, py - to.y) <= sum)
                c.allowed[static_cast<std::size_t>(y) * c.width + x] = 1;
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
        if (f > reached[i] + Octile(to.x - x, to.y - y) + 1e-3f)
            continue;  // a stale entry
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
