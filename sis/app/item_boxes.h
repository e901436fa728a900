#pragma once
// Where the items lie on the canvas at the current view: each item's box in screen pixels,
// bucketed in square cells, so that repainting a small part of the canvas finds the few items
// that touch it without going through the whole map. Items off the canvas are not held.

#include "sis/engine/map_types.h"

#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sis {

class ItemBoxes {
public:
    // Forgets every item; the canvas is `size` pixels.
    void Reset(QSize size);
    // Holds the item's box (cut to the canvas) in place of any earlier one; a box off the
    // canvas holds nothing. Returns the box kept, empty when none.
    QRect Put(ItemId id, QRect box);
    // The item's box, if it has one.
    std::optional<QRect> Box(ItemId id) const;
    // Forgets the item; its box, if it had one.
    std::optional<QRect> Take(ItemId id);
    // The items whose boxes meet the region, in ascending order (the order they were made in).
    std::vector<ItemId> Touching(const QRegion& region) const;

private:
    using Cell = std::vector<std::pair<ItemId, QRect>>;
    // The cells a box covers, as [first, last] columns and rows.
    QRect CellSpan(QRect box) const;
    void PutInCells(ItemId id, QRect box) const;
    // The cells made again from the boxes held, without the entries of items taken.
    void Compact() const;

    QRect canvas_;
    int columns_ = 0;
    // An item taken leaves its entries in the cells, stale (no box, or another box, is held
    // for it), until a search meets more stale entries than held ones: taking many items then
    // costs what they are, not a search of their cells each, and the cells are made again once.
    mutable std::vector<Cell> cells_;
    std::unordered_map<ItemId, QRect> boxes_;
    mutable std::size_t heldEntries_ = 0, staleEntries_ = 0;
};

}  // namespace sis
