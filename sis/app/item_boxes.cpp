/*
 * Holds each item's box by id in boxes_, which is what counts, and copies it into every cell it
 * covers, so that a search reads only the cells under its region. Take drops the box at once but
 * leaves the copies and counts them as stale; Touching passes over them by asking boxes_, and
 * Compact clears them out when they grow too many. Until the first Reset the canvas is empty, so
 * nothing is held.
 */
#include "sis/app/item_boxes.h"

#include <algorithm>

namespace sis {
namespace {

// A traced leg covers one to four cells; a cell holds a few dozen items on a full map.
constexpr int kCell = 32;
// Stale entries are let be up to this many more than the held ones before a search, and up
// to this share of them whatever comes.
constexpr std::size_t kFewStaleEntries = 4096;
// With 1,000 entries held, Take makes the cells again past 8 * (1,000 + 4,096) = 40,768 stale
// ones, while a search does so past 5,096.
constexpr std::size_t kMostStaleShare = 8;

}  // namespace

void ItemBoxes::Reset(QSize size)
{
    canvas_ = QRect(QPoint(0, 0), size);
    // Rounded up, so that a part cell at the edge counts: 100 pixels give (100 + 31) / 32 = 4
    // columns. An empty canvas still gets one.
    columns_ = std::max(1, (size.width() + kCell - 1) / kCell);
    const int rows = std::max(1, (size.height() + kCell - 1) / kCell);
    cells_.assign(static_cast<std::size_t>(columns_ * rows), {});
    boxes_.clear();
    heldEntries_ = staleEntries_ = 0;
}

QRect ItemBoxes::CellSpan(QRect box) const
{
    // Both corners are inclusive, as QRect's right and bottom are: pixels 30 to 70 cover cells 0
    // to 2. The box must be cut to the canvas first, or the indices would fall outside cells_.
    return QRect(QPoint(box.left() / kCell, box.top() / kCell), QPoint(box.right() / kCell, box.bottom() / kCell));
}

QRect ItemBoxes::Put(ItemId id, QRect box)
{
    // Done before the box is looked at, so an item that moves off the canvas loses its old box
    // too.
    Take(id);
    box &= canvas_;
    if (box.isEmpty())
        return {};
    boxes_.emplace(id, box);
    PutInCells(id, box);
    return box;
}

void ItemBoxes::PutInCells(ItemId id, QRect box) const
{
    const QRect span = CellSpan(box);
    for (int row = span.top(); row <= span.bottom(); ++row)
        for (int column = span.left(); column <= span.right(); ++column)
            cells_[static_cast<std::size_t>(row * columns_ + column)].emplace_back(id, box);
    heldEntries_ += static_cast<std::size_t>(span.width()) * static_cast<std::size_t>(span.height());
}

void ItemBoxes::Compact() const
{
    for (Cell& cell : cells_)
        cell.clear();
    // Zeroed first, because PutInCells counts each entry again as it adds it.
    heldEntries_ = staleEntries_ = 0;
    for (const auto& [id, box] : boxes_)
        PutInCells(id, box);
}

std::optional<QRect> ItemBoxes::Box(ItemId id) const
{
    const auto it = boxes_.find(id);
    return it == boxes_.end() ? std::nullopt : std::optional<QRect>(it->second);
}

std::optional<QRect> ItemBoxes::Take(ItemId id)
{
    const auto it = boxes_.find(id);
    if (it == boxes_.end())
        return std::nullopt;
    const QRect box = it->second;
    boxes_.erase(it);
    const QRect span = CellSpan(box);
    const std::size_t entries = static_cast<std::size_t>(span.width()) * static_cast<std::size_t>(span.height());
    heldEntries_ -= entries;
    staleEntries_ += entries;
    // Cells that no search tidies stay within a bound.
    if (staleEntries_ > kMostStaleShare * (heldEntries_ + kFewStaleEntries))
        Compact();
    return box;
}

std::vector<ItemId> ItemBoxes::Touching(const QRegion& region) const
{
    if (staleEntries_ > heldEntries_ + kFewStaleEntries)
        Compact();
    std::vector<ItemId> found;
    for (const QRect& part : region) {
        const QRect rect = part & canvas_;
        if (rect.isEmpty())
            continue;
        const QRect span = CellSpan(rect);
        // An entry counts only if its item still has this very box; with nothing stale the lookup
        // is spared.
        for (int row = span.top(); row <= span.bottom(); ++row)
            for (int column = span.left(); column <= span.right(); ++column)
                for (const auto& [id, box] : cells_[static_cast<std::size_t>(row * columns_ + column)])
                    if (box.intersects(rect) && (staleEntries_ == 0 || Box(id) == box))
                        found.push_back(id);
    }
    // An item is found once for each cell and part it shares with the region, and again through
    // stale entries if it was put back with the same box. Sorting brings the repeats together for
    // unique.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace sis
