#include "sis/trace/lettering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sis::trace {
namespace {

// Pieces of lettering in a row before they count as a word, not the river's own short pieces
// between two things crossing it.
constexpr std::size_t kLettersInAWord = 3;
// The least spread across a letter, in strokes: a letter's strokes lie about half a millimetre
// apart and more, a bent piece of the river spreads about half a stroke.
constexpr double kLeastSpread = 0.6;
// and at least this many pixels: where a stroke is a pixel or two wide, the scan's blur and
// its blocks of compressed colour spread a line's piece that far.
constexpr double kLeastSpreadPixels = 2;

// The blob of cells with a ridge of at least `strong` joined to `seeds`, within the box of
// `half` cells round `centre`; empty when it reaches the box's edge (a line, not a letter).
std::vector<Cell> Blob(CostTiles& tiles, const std::vector<Cell>& seeds, Cell centre, int half, float strong)
{
    const int side = 2 * half + 1;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(side) * side, 0);
    std::vector<Cell> blob, todo;
    auto visit = [&](Cell c) {
        const int x = c.x - centre.x + half, y = c.y - centre.y + half;
        if (x < 0 || y < 0 || x >= side || y >= side)
            return true;
        std::uint8_t& s = seen[static_cast<std::size_t>(y) * side + x];
        if (s || tiles.Ridge(0, c.x, c.y) < strong)
            return true;
        s = 1;
        if (x == 0 || y == 0 || x == side - 1 || y == side - 1)
            return false;
        todo.push_back(c);
        return true;
    };
    for (const Cell& c : seeds)
        if (!visit(c))
            return {};
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        blob.push_back(c);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && !visit({c.x + dx, c.y + dy}))
                    return {};
    }
    return blob;
}

// A letter spreads both ways; a piece of a line (the river between two things crossing it) is a
// stroke wide across, even where it bends. The spread across is the least standard deviation of
// the blob's cells about their middle, over any direction.
bool SpreadsBothWays(const std::vector<Cell>& blob, double strokePixels)
{
    if (blob.empty())
        return false;
    double mx = 0, my = 0;
    for (const Cell& c : blob) {
        mx += c.x;
        my += c.y;
    }
    const double n = static_cast<double>(blob.size());
    mx /= n;
    my /= n;
    double xx = 0, yy = 0, xy = 0;
    for (const Cell& c : blob) {
        xx += (c.x - mx) * (c.x - mx);
        yy += (c.y - my) * (c.y - my);
        xy += (c.x - mx) * (c.y - my);
    }
    xx /= n;
    yy /= n;
    xy /= n;
    const double least = (xx + yy) / 2 - std::sqrt((xx - yy) * (xx - yy) / 4 + xy * xy);
    return std::sqrt(std::max(0.0, least)) >= std::max(kLeastSpread * strokePixels, kLeastSpreadPixels);
}

}  // namespace

std::vector<Cell> LetteringOnPath(CostTiles& tiles, const std::vector<Cell>& path, double strokePixels,
                                  double letterPixels)
{
    if (path.size() < 3)
        return {};
    std::vector<float> ridge;
    std::vector<double> along{0};
    for (std::size_t i = 0; i < path.size(); ++i) {
        ridge.push_back(tiles.Ridge(0, path[i].x, path[i].y));
        if (i > 0)
            along.push_back(along.back() + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
    }
    std::vector<float> sorted = ridge;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    // Strong as the bridges' ends are: the river's own full ink and the lettering's.
    const float strong = 0.75f * sorted[sorted.size() / 2];

    // The path's pieces on strong ink, first and last cell.
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    for (std::size_t i = 0; i < path.size();) {
        if (ridge[i] < strong) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < path.size() && ridge[i] >= strong)
            ++i;
        pieces.push_back({first, i - 1});
    }
    auto isShort = [&](const std::pair<std::size_t, std::size_t>& p) {
        return p.first > 0 && p.second + 1 < path.size() && along[p.second] - along[p.first] < letterPixels;
    };

    std::vector<Cell> letters;
    const int half = static_cast<int>(std::ceil(letterPixels));
    for (std::size_t k = 0; k < pieces.size();) {
        std::size_t end = k;
        while (end < pieces.size() && isShort(pieces[end]) &&
               (end == k || along[pieces[end].first] - along[pieces[end - 1].second] <= letterPixels))
            ++end;
        if (end - k >= kLettersInAWord)
            for (std::size_t p = k; p < end; ++p) {
                const auto [first, last] = pieces[p];
                const std::vector<Cell> seeds(path.begin() + static_cast<std::ptrdiff_t>(first),
                                              path.begin() + static_cast<std::ptrdiff_t>(last) + 1);
                const std::vector<Cell> blob = Blob(tiles, seeds, path[(first + last) / 2], half, strong);
                if (SpreadsBothWays(blob, strokePixels))
                    letters.insert(letters.end(), blob.begin(), blob.end());
            }
        k = std::max(end, k + 1);
    }
    if (letters.empty())
        return {};

    // Each letter with its blurred fringe, a stroke's width round its strong core.
    const int grow = static_cast<int>(std::ceil(strokePixels));
    std::vector<Cell> shut;
    for (const Cell& c : letters)
        for (int dy = -grow; dy <= grow; ++dy)
            for (int dx = -grow; dx <= grow; ++dx)
                if (dx * dx + dy * dy <= grow * grow)
                    shut.push_back({c.x + dx, c.y + dy});
    auto key = [](const Cell& c) { return std::pair{c.y, c.x}; };
    std::sort(shut.begin(), shut.end(), [&](const Cell& p, const Cell& q) { return key(p) < key(q); });
    shut.erase(std::unique(shut.begin(), shut.end(), [&](const Cell& p, const Cell& q) { return key(p) == key(q); }),
               shut.end());
    return shut;
}

void Shut(Corridor& corridor, const std::vector<Cell>& cells, Cell keepFrom, Cell keepTo)
{
    const int level = corridor.level;
    for (const Cell& c : cells) {
        const int x = c.x >> level, y = c.y >> level;
        if ((x == keepFrom.x && y == keepFrom.y) || (x == keepTo.x && y == keepTo.y))
            continue;
        const int i = x - corridor.left, j = y - corridor.top;
        if (i >= 0 && j >= 0 && i < corridor.width && j < corridor.height)
            corridor.allowed[static_cast<std::size_t>(j) * corridor.width + i] = 0;
    }
}

}  // namespace sis::trace
