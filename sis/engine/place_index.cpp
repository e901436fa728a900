/*
 * Finds the items whose boxes meet a given box, through hash tables of square cells, one table for
 * each cell size in use. Put enters an item in its cells and records its slot in each, so that
 * Erase needs no search within a cell. Cells repeat the item's box, which lets Meeting test placed
 * items without going back to items_, so both copies must change together. Put and Take also count
 * removals and rebuild the index once these outgrow what is held.
 */
#include "sis/engine/place_index.h"

#include <algorithm>
#include <cmath>

namespace sis {
namespace {

// The finest cells, 2^-32 map units: finer than any leg a click can make.
constexpr int kFinestLevel = -32;
// Cells are numbered within ±2^50 at every size, so that their numbers fit and stay exact.
constexpr int kFarthestCell = 50;

// The smallest n with 2^n >= value, for a positive finite value.
int CeilLog2(double value)
{
    // 8 is 0.5 * 2^4 and 5 is 0.625 * 2^3; both must give 3, so an exact power of two takes one
    // less.
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent);  // value = mantissa * 2^exponent, mantissa in [0.5, 1)
    return mantissa == 0.5 ? exponent - 1 : exponent;
}

// The number of the cell of size 2^level that holds `coordinate`.
double CellOf(double coordinate, int level)
{
    // Floor, unlike a cast, puts -0.5 in cell -1 and not in cell 0 beside 0.5.
    return std::floor(std::ldexp(coordinate, -level));
}

}  // namespace

MapBox MapBox::With(MapPoint p) const
{
    return {std::min(minX, p.x), std::min(minY, p.y), std::max(maxX, p.x), std::max(maxY, p.y)};
}

std::size_t PlaceIndex::CellHash::operator()(const CellKey& key) const
{
    std::uint64_t hash = static_cast<std::uint64_t>(key.column) * 0x9E3779B97F4A7C15ULL;
    hash ^= static_cast<std::uint64_t>(key.row) + 0x632BE59BD9B4E019ULL + (hash << 6) + (hash >> 2);
    return static_cast<std::size_t>(hash);
}

PlaceIndex::Placed PlaceIndex::Place(const MapBox& box)
{
    Placed placed;
    placed.box = box;
    const double width = box.maxX - box.minX, height = box.maxY - box.minY;
    // An infinite or NaN coordinate makes a width or height that is not finite, and a box with its
    // edges swapped a negative one.
    if (!std::isfinite(width) || !std::isfinite(height) || !(width >= 0) || !(height >= 0)) {
        placed.level = kUnplaced;
        return placed;
    }
    const double extent = std::max(width, height);
    const double farthest = std::max({std::abs(box.minX), std::abs(box.maxX), std::abs(box.minY), std::abs(box.maxY)});
    int level = kFinestLevel;
    // A box 5 wide and 2 high gets level 3 + 2, cells of 32: from x 3 to 8 it lies in column 0,
    // from 30 to 35 in columns 0 and 1.
    if (extent > 0)
        level = std::max(level, CeilLog2(extent) + 2);
    // Far from the origin the cells must be larger to keep their numbers in range: at 500000 the
    // level is at least 19 - 50 = -31, even for a point.
    if (farthest > 0)
        level = std::max(level, CeilLog2(farthest) - kFarthestCell);
    // The width rounded down when it was subtracted may take a box over a third cell: the
    // next size holds it in two.
    for (;; ++level) {
        const double column = CellOf(box.minX, level), row = CellOf(box.minY, level);
        placed.columns = static_cast<int>(CellOf(box.maxX, level) - column) + 1;
        placed.rows = static_cast<int>(CellOf(box.maxY, level) - row) + 1;
        if (placed.columns <= 2 && placed.rows <= 2) {
            placed.level = level;
            placed.first = {static_cast<std::int64_t>(column), static_cast<std::int64_t>(row)};
            return placed;
        }
    }
}

void PlaceIndex::Put(ItemId id, const MapBox& box)
{
    Placed placed = Place(box);
    const auto it = items_.find(id);
    if (it != items_.end()) {
        Placed& old = it->second;
        if (old.level == placed.level && old.first == placed.first && old.columns == placed.columns &&
            old.rows == placed.rows) {
            // The same cells (a line grown within them): only the box changes.
            old.box = box;
            if (old.level != kUnplaced) {
                Cells& cells = levels_.at(old.level);
                for (int row = 0; row < old.rows; ++row)
                    for (int column = 0; column < old.columns; ++column)
                        cells.at({old.first.column + column, old.first.row + row})[old.positions[row * 2 + column]].second =
                            box;
            }
            return;
        }
        // The entry must outlast this call, since old refers into items_.
        Erase(id, old);
        items_.erase(it);
    }
    // Insert fills in placed.positions, so the copy kept in items_ has to be made after it.
    Insert(id, placed);
    items_.emplace(id, placed);
    Collect();
}

void PlaceIndex::Take(ItemId id)
{
    const auto it = items_.find(id);
    if (it == items_.end())
        return;
    Erase(id, it->second);
    items_.erase(it);
    Collect();
}

void PlaceIndex::TakeMany(const std::vector<ItemId>& ids, const std::function<bool(ItemId)>& gone)
{
    // With 100 items held, 24 ids are taken one by one and 25 lead to a fresh index.
    if (ids.size() * 4 < items_.size()) {
        for (const ItemId id : ids)
            Take(id);
        return;
    }
    // Taking most of the cells one by one costs more than making the few that stay.
    std::vector<std::pair<ItemId, MapBox>> kept;
    for (const auto& [id, placed] : items_)
        if (!gone(id))
            kept.emplace_back(id, placed.box);
    Clear();
    for (const auto& [id, box] : kept)
        Put(id, box);
}

void PlaceIndex::Rebuild()
{
    std::vector<std::pair<ItemId, MapBox>> kept;
    kept.reserve(items_.size());
    for (const auto& [id, placed] : items_)
        kept.emplace_back(id, placed.box);
    Clear();
    // Clear has zeroed taken_ and distinct ids displace nothing, so the Collect inside Put cannot
    // start another rebuild.
    for (const auto& [id, box] : kept)
        Put(id, box);
}

void PlaceIndex::Collect()
{
    // The fixed part spares a small index frequent rebuilds: with 1000 items held it takes 6097
    // removals. A Put that moves an item to other cells counts as one too.
    if (taken_ > 2 * items_.size() + 4096)
        Rebuild();
}

void PlaceIndex::Clear()
{
    // Emptied whole (a cleared hash table keeps its buckets) before their memory goes.
    items_ = decltype(items_)(&memory_);
    levels_ = decltype(levels_)(&memory_);
    unplaced_ = decltype(unplaced_)(&memory_);
    memory_.release();
    taken_ = 0;
}

std::optional<MapBox> PlaceIndex::Box(ItemId id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? std::nullopt : std::optional<MapBox>(it->second.box);
}

void PlaceIndex::Insert(ItemId id, Placed& placed)
{
    if (placed.level == kUnplaced) {
        unplaced_.insert(id);
        return;
    }
    Cells& cells = levels_[placed.level];
    for (int row = 0; row < placed.rows; ++row)
        for (int column = 0; column < placed.columns; ++column) {
            Cell& cell = cells[{placed.first.column + column, placed.first.row + row}];
            placed.positions[row * 2 + column] = static_cast<std::uint32_t>(cell.size());
            cell.emplace_back(id, placed.box);
        }
}

// Takes the item out of its cells but leaves its items_ entry to the caller. The item must be held
// with these very positions.
void PlaceIndex::Erase(ItemId id, const Placed& placed)
{
    ++taken_;
    if (placed.level == kUnplaced) {
        unplaced_.erase(id);
        return;
    }
    const auto level = levels_.find(placed.level);
    Cells& cells = level->second;
    for (int row = 0; row < placed.rows; ++row)
        for (int column = 0; column < placed.columns; ++column) {
            const CellKey key{placed.first.column + column, placed.first.row + row};
            const auto cell = cells.find(key);
            const std::uint32_t slot = placed.positions[row * 2 + column];
            // The cell's last item takes the place of the one going.
            const ItemId moved = cell->second.back().first;
            if (moved != id) {
                cell->second[slot] = cell->second.back();
                Placed& other = items_.at(moved);
                // The moved item may begin in another cell, so the index counts from its own first
                // cell: if that is column 4, row 7, then column 5, row 8 is index 3.
                other.positions[(key.row - other.first.row) * 2 + (key.column - other.first.column)] = slot;
            }
            cell->second.pop_back();
            // Empty cells and sizes go at once, because Meeting weighs the cells it covers against
            // the number held and visits each size present.
            if (cell->second.empty())
                cells.erase(cell);
        }
    if (cells.empty())
        levels_.erase(level);
}

std::vector<ItemId> PlaceIndex::Meeting(const MapBox& box) const
{
    std::vector<ItemId> found;
    if (!(box.minX <= box.maxX && box.minY <= box.maxY))
        return found;
    const auto look = [&](const Cell& cell) {
        for (const auto& [id, itemBox] : cell)
            if (itemBox.Meets(box))
                found.push_back(id);
    };
    // Held cells are numbered within 2^50 either way, so clamping at 2^51 loses no item and keeps
    // the casts to 64 bits in range, even for an infinite edge.
    constexpr double kBeyond = 0x1p51;
    for (const auto& [level, cells] : levels_) {
        const double firstColumn = std::clamp(CellOf(box.minX, level), -kBeyond, kBeyond);
        const double lastColumn = std::clamp(CellOf(box.maxX, level), -kBeyond, kBeyond);
        const double firstRow = std::clamp(CellOf(box.minY, level), -kBeyond, kBeyond);
        const double lastRow = std::clamp(CellOf(box.maxY, level), -kBeyond, kBeyond);
        const auto first = CellKey{static_cast<std::int64_t>(firstColumn), static_cast<std::int64_t>(firstRow)};
        const auto last = CellKey{static_cast<std::int64_t>(lastColumn), static_cast<std::int64_t>(lastRow)};
        // Multiplied as doubles, since two clamped spans can pass 64 bits. A search over 100 by
        // 100 cells of which 300 hold items walks those 300.
        if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > static_cast<double>(cells.size())) {
            for (const auto& [key, cell] : cells)
                if (key.column >= first.column && key.column <= last.column && key.row >= first.row &&
                    key.row <= last.row)
                    look(cell);
        } else {
            for (std::int64_t row = first.row; row <= last.row; ++row)
                for (std::int64_t column = first.column; column <= last.column; ++column)
                    if (const auto cell = cells.find({column, row}); cell != cells.end())
                        look(cell->second);
        }
    }
    for (const ItemId id : unplaced_)
        if (items_.at(id).box.Meets(box))
            found.push_back(id);
    std::sort(found.begin(), found.end());
    // An item may be found once in each of its cells, and unique drops only neighbours, so the
    // sort has to come first.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace sis
