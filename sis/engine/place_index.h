#pragma once
// Items found by place: each item's box in map coordinates, held in square cells so that a
// search finds the items near a place without looking at every item of the map.
//
// The cells come in sizes of powers of two map units, and a box is held in the cells of the
// smallest size at least four times as wide and as high as it: one to four cells (most often
// one), however long the line, so that putting, growing and taking an item costs a few cells. A search looks, for each size
// in use, at the cells it covers, or at the cells of that size that hold anything where those
// are fewer (a wide search among small items). Boxes that cannot be placed (a coordinate not a
// finite number, or too far apart to be subtracted) are looked at on every search.

#include "sis/engine/map_types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sis {

// A box in map coordinates, edges included: a point is a box of no size.
struct MapBox {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    static MapBox Around(MapPoint p) { return {p.x, p.y, p.x, p.y}; }
    // The box grown to hold `p`.
    MapBox With(MapPoint p) const;
    bool Meets(const MapBox& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
    bool operator==(const MapBox&) const = default;
};

class PlaceIndex {
public:
    PlaceIndex() = default;
    PlaceIndex(const PlaceIndex&) = delete;
    PlaceIndex& operator=(const PlaceIndex&) = delete;

    // Holds the item's box in place of any earlier one.
    void Put(ItemId id, const MapBox& box);
    void Take(ItemId id);
    // Takes each of `ids` for which `gone` holds (it holds for no other item); made anew from
    // what stays when that is at most three times as many.
    void TakeMany(const std::vector<ItemId>& ids, const std::function<bool(ItemId)>& gone);
    void Clear();
    std::optional<MapBox> Box(ItemId id) const;
    std::size_t Size() const { return items_.size(); }
    // The items whose boxes meet `box`, in ascending order (the order they were made in).
    std::vector<ItemId> Meeting(const MapBox& box) const;

private:
    // A cell of a size, by its column and row.
    struct CellKey {
        std::int64_t column;
        std::int64_t row;
        bool operator==(const CellKey&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const CellKey& key) const;
    };
    // The items of a cell with their boxes, in no order.
    using Cell = std::pmr::vector<std::pair<ItemId, MapBox>>;
    using Cells = std::pmr::unordered_map<CellKey, Cell, CellHash>;
    struct Placed {
        MapBox box;
        // The size of its cells (a power of two), or kUnplaced.
        int level = 0;
        // Its first cell, and one or two columns and rows from it.
        CellKey first{};
        int columns = 0;
        int rows = 0;
        // Where it is in each of its cells, column by column within row.
        std::array<std::uint32_t, 4> positions{};
    };
    static constexpr int kUnplaced = 1 << 20;

    // The placing of a box: its level and cells, without the positions.
    static Placed Place(const MapBox& box);
    void Insert(ItemId id, Placed& placed);
    void Erase(ItemId id, const Placed& placed);

    // Made anew from the boxes held, in fresh memory.
    void Rebuild();
    // After a taking: the memory freed is rebuilt away once it outgrows what is held.
    void Collect();

    // The index's own memory, handed out in order and freed only all at once: its many small
    // pieces cost far less so than made and freed one by one (a removal of 100,000 items frees
    // as many cells). What is taken stays in it until it outgrows what is held; then the index
    // is made anew.
    std::pmr::monotonic_buffer_resource memory_;
    // Items and cells taken since the index was made.
    std::size_t taken_ = 0;
    std::pmr::unordered_map<ItemId, Placed> items_{&memory_};
    std::pmr::map<int, Cells> levels_{&memory_};
    std::pmr::unordered_set<ItemId> unplaced_{&memory_};
};

}  // namespace sis
