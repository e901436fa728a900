/*
 * Keeps the items in one map keyed by id, with indexes beside it: ids per overlay, points by x,
 * point ids, the selection and, after the first search by place, boxes. NewItem fills all but the
 * boxes, which Index adds once the item's shape is complete. Delete is the only way off the map
 * and clears an id from each index and named list. Ids only grow, so the id vectors stay sorted by
 * appending.
 */
#include "sis/engine/map_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace sis {

const Item& MapModel::CreatePoint(MapPoint at, std::string style, std::array<double, 2> styleValues)
{
    Item& item = NewItem(ItemKind::Point, {at});
    item.style = std::move(style);
    item.styleValues = styleValues;
    Index(item);
    events_.Notify(&EngineObserver::ItemAdded, item);
    return item;
}

const Item& MapModel::CreateCircle(MapPoint centre, double radius)
{
    Item& item = NewItem(ItemKind::Circle, {centre});
    // Set before Index, as BoxOf widens the box by the radius: indexed sooner, the circle would be
    // found only by its centre.
    item.radius = radius;
    Index(item);
    events_.Notify(&EngineObserver::ItemAdded, item);
    return item;
}

void MapModel::MoveTo(MapPoint to)
{
    // Without this the next LineTo would add a vertex to the old line instead of starting one at
    // the new pen.
    openLine_.reset();
    pen_ = to;
}

void MapModel::LineTo(MapPoint to)
{
    if (openLine_) {
        Item& line = items_.at(*openLine_).item;
        line.vertices.push_back(to);
        // The held box is grown by the new vertex alone, so a long line isn't walked again. A line
        // has a box whenever the indexes exist, through Index or ByPlace.
        if (byPlace_)
            byPlace_->lines.Put(line.id, byPlace_->lines.Box(line.id)->With(to));
        events_.Notify(&EngineObserver::ItemChanged, line);
    } else {
        Item& line = NewItem(ItemKind::Line, {pen_, to});
        // Must follow NewItem, which resets openLine_. After MoveTo (0,0), LineTo (1,0) makes a
        // line of two vertices and LineTo (1,1) adds a third.
        openLine_ = line.id;
        Index(line);
        events_.Notify(&EngineObserver::ItemAdded, line);
    }
    pen_ = to;
}

void MapModel::CloseItem()
{
    // The pen stays put, so a LineTo right after starts a new line at the last vertex.
    openLine_.reset();
    current_.reset();
}

bool MapModel::OpenListItem(std::string_view list, std::int32_t position)
{
    const auto it = lists_.find(list);
    if (it == lists_.end() || position < 0 || static_cast<std::size_t>(position) >= it->second.size())
        return false;
    // A line opened from a list becomes current but can't be extended: the next LineTo starts
    // another.
    openLine_.reset();
    current_ = it->second[static_cast<std::size_t>(position)];
    return true;
}

bool MapModel::DeleteCurrentItem()
{
    if (!current_)
        return false;
    Delete({*current_});
    return true;
}

bool MapModel::AddCurrentToList(std::string_view list)
{
    if (!current_)
        return false;
    auto it = lists_.find(list);
    if (it == lists_.end())
        it = lists_.emplace(std::string(list), std::vector<ItemId>{}).first;
    // An item added twice is listed twice, while its own record names the list once.
    it->second.push_back(*current_);
    items_.at(*current_).lists.Add(&it->second);
    return true;
}

void MapModel::DeleteListItems(std::string_view list)
{
    // A copy, because Delete erases from the list itself while still reading the doomed ids.
    std::vector<ItemId> doomed = List(list);
    std::unordered_set<ItemId> seen;
    // Delete needs each id once, since it frees a node per id: a list of 4, 7, 4 becomes 4, 7.
    std::erase_if(doomed, [&](ItemId id) { return !seen.insert(id).second; });  // listed twice
    Delete(doomed);
}

void MapModel::EmptyList(std::string_view list)
{
    const auto it = lists_.find(list);
    if (it == lists_.end())
        return;
    // The items stay on the map and only forget the list, so that deleting one later doesn't sweep
    // it. A second Remove for an item listed twice finds nothing to do.
    for (const ItemId id : it->second)
        if (const auto entry = items_.find(id); entry != items_.end())
            entry->second.lists.Remove(&it->second);
    it->second.clear();
}

std::vector<ItemId> MapModel::List(std::string_view name) const
{
    const auto it = lists_.find(name);
    return it == lists_.end() ? std::vector<ItemId>{} : it->second;
}

void MapModel::CreateInternalOverlay(std::string name)
{
    overlays_.insert(overlays_.begin(), Overlay{nextOverlay_++, std::move(name), true});
}

bool MapModel::RemoveOverlay(std::int32_t position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= overlays_.size())
        return false;
    const OverlayId overlay = overlays_[static_cast<std::size_t>(position)].id;
    if (const auto it = overlayItems_.find(overlay); it != overlayItems_.end()) {
        // Moved out so that the ids outlive the index entry erased next. NewItem enters each id
        // once, so no duplicates need dropping here.
        const std::vector<ItemId> doomed = std::move(it->second);
        overlayItems_.erase(it);
        Delete(doomed);
    }
    overlays_.erase(overlays_.begin() + position);
    return true;
}

const Item* MapModel::Find(ItemId id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second.item;
}

std::vector<const Item*> MapModel::LinesMeeting(const MapBox& box) const
{
    return ItemsOf(ByPlace().lines.Meeting(box));
}

std::vector<const Item*> MapModel::MarksMeeting(const MapBox& box) const
{
    return ItemsOf(ByPlace().marks.Meeting(box));
}

MapBox MapModel::BoxOf(const Item& item)
{
    MapBox box = MapBox::Around(item.vertices[0]);
    for (const MapPoint& p : item.vertices)
        box = box.With(p);
    // A negative radius would turn the box inside out: centre (10, 20) with radius -5 gives x 5 to
    // 15 and y 15 to 25.
    const double reach = std::abs(item.radius);
    return item.kind == ItemKind::Circle ? MapBox{box.minX - reach, box.minY - reach, box.maxX + reach, box.maxY + reach}
                                         : box;
}

void MapModel::Places::Put(const Item& item)
{
    (item.kind == ItemKind::Line ? lines : marks).Put(item.id, BoxOf(item));
}

void MapModel::Index(const Item& item)
{
    if (byPlace_)
        byPlace_->Put(item);
}

MapModel::Places& MapModel::ByPlace() const
{
    if (!byPlace_) {
        byPlace_ = std::make_unique<Places>();
        for (const auto& entry : items_)
            byPlace_->Put(entry.second.item);
    }
    return *byPlace_;
}

std::vector<const Item*> MapModel::ItemsOf(const std::vector<ItemId>& ids) const
{
    std::vector<const Item*> items;
    items.reserve(ids.size());
    // Ascending ids: each is looked for from the one before.
    auto it = items_.end();
    for (const ItemId id : ids) {
        // For ids 3, 4, 9 the first is searched for, 4 is one step on, and 9 is searched for again
        // if 5 is on the map. Each id must be on the map, as the result is dereferenced unchecked.
        const auto next = it == items_.end() ? it : std::next(it);
        it = next != items_.end() && next->first == id ? next : items_.find(id);
        items.push_back(&it->second.item);
    }
    return items;
}

std::vector<const Item*> MapModel::Items() const
{
    std::vector<const Item*> items;
    items.reserve(items_.size());
    for (const auto& [id, entry] : items_)
        items.push_back(&entry.item);
    return items;
}

const Item* MapModel::NearestPoint(double x, double y, double within) const
{
    // Written as a negation so that a NaN reach is turned down along with a negative one.
    if (std::isnan(x) || std::isnan(y) || !(within >= 0))
        return nullptr;
    const Item* nearest = nullptr;
    double nearestDistance = within;
    // Ids start at 1, so the key with id 0 sorts before any point lying exactly at x - within, and
    // that point is still looked at.
    for (auto it = pointsByX_.lower_bound({x - within, 0}); it != pointsByX_.end() && it->first.first <= x + within; ++it) {
        if (std::abs(it->second - y) > within)
            continue;
        const Item& item = items_.at(it->first.second).item;
        const double distance = std::hypot(item.vertices[0].x - x, item.vertices[0].y - y);
        // The distance starts at the reach itself, so a point exactly that far off gets in by the
        // equality. Points come by x, not by age: with reach 5 around (0,0), item 7 at x -5 is met
        // first, then item 2 at x 5 replaces it.
        if (distance < nearestDistance || (distance == nearestDistance && (!nearest || item.id < nearest->id))) {
            nearest = &item;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Item& MapModel::NewItem(ItemKind kind, std::vector<MapPoint> vertices)
{
    const ItemId id = nextItem_++;
    Item& item = items_[id].item;
    item.id = id;
    item.kind = kind;
    item.overlay = DrawingOverlay();
    item.vertices = std::move(vertices);
    overlayItems_[item.overlay].push_back(id);
    if (kind == ItemKind::Point) {
        pointsByX_.emplace(std::pair(item.vertices[0].x, id), item.vertices[0].y);
        pointIds_.push_back(id);  // ids grow: the list stays sorted
    }
    openLine_.reset();
    current_ = id;
    selection_.push_back(id);
    return item;
}

OverlayId MapModel::DrawingOverlay()
{
    if (overlays_.empty())
        overlays_.push_back(Overlay{nextOverlay_++, "", false});
    return overlays_.front().id;
}

// Works in phases: gather the entries and what refers to them, sweep those containers, free the
// nodes, then notify. The gathered iterators stay valid because no node is freed before the sweeps
// end.
void MapModel::Delete(const std::vector<ItemId>& doomed)
{
    if (doomed.empty())
        return;
    std::vector<decltype(items_)::iterator> entries;
    entries.reserve(doomed.size());
    std::unordered_set<ListItems*> touched;
    std::unordered_set<OverlayId> overlays;
    for (const ItemId id : doomed) {
        // Many doomed items come in the order they were made (an overlay's, a list's): the
        // next one is then the next on the map.
        const auto next = entries.empty() ? items_.end() : std::next(entries.back());
        entries.push_back(next != items_.end() && next->first == id ? next : items_.find(id));
        entries.back()->second.lists.ForEach([&touched](ListItems* list) { touched.insert(list); });
        // Compared only with the entry before, so a run of items on one overlay costs a single
        // insertion.
        if (overlays.empty() || entries.back()->second.item.overlay != entries[entries.size() - 2]->second.item.overlay)
            overlays.insert(entries.back()->second.item.overlay);
    }
    // Each list and overlay the doomed items are in is swept once (RemoveOverlay has taken the
    // overlay's own index away already), and so is the selection.
    const auto [lowest, highest] = std::minmax_element(doomed.begin(), doomed.end());
    const ItemId first = *lowest;
    // One flag for each id from lowest to highest: doomed 5, 8, 6 gives four flags, with the one
    // for 7 left false.
    std::vector<bool> gone(static_cast<std::size_t>(*highest - first) + 1);
    for (const ItemId id : doomed)
        gone[id - first] = true;
    // The test against first must come first: ids are unsigned, and a smaller one would wrap round
    // in the subtraction.
    const auto isGone = [&](ItemId id) { return id >= first && id - first < gone.size() && gone[id - first]; };
    for (ListItems* list : touched)
        std::erase_if(*list, isGone);
    for (const OverlayId overlay : overlays)
        if (const auto it = overlayItems_.find(overlay); it != overlayItems_.end())
            std::erase_if(it->second, isGone);
    // The sorted lists: one item found by a search, many swept once.
    for (std::vector<ItemId>* sorted : {&selection_, &pointIds_}) {
        // The id may be absent: the selection can have been cleared, and pointIds_ holds points
        // only.
        if (doomed.size() == 1) {
            if (const auto it = std::lower_bound(sorted->begin(), sorted->end(), doomed[0]);
                it != sorted->end() && *it == doomed[0])
                sorted->erase(it);
        } else {
            std::erase_if(*sorted, isGone);
        }
    }
    if (byPlace_) {
        byPlace_->lines.TakeMany(doomed, isGone);
        byPlace_->marks.TakeMany(doomed, isGone);
    }
    // A quarter of the map or more counts as bulk: 25 of 100 items do, 24 don't.
    const bool bulk = doomed.size() * 4 >= items_.size();
    for (const auto& it : entries) {
        const ItemId id = it->first;
        if (it->second.item.kind == ItemKind::Point) {
            pointsByX_.erase({it->second.item.vertices[0].x, id});
        }
        if (current_ == id)
            current_.reset();
        if (openLine_ == id)
            openLine_.reset();
        if (!bulk)
            items_.erase(it);
    }
    if (bulk) {
        // The few that stay move to a tree of their own (their nodes, and so their addresses,
        // kept); the rest goes at once, without rebalancing the tree for each.
        decltype(items_) kept(&itemMemory_);
        for (auto it = items_.begin(); it != items_.end();) {
            // Taken before the extraction, after which the iterator no longer leads through
            // items_.
            const auto next = std::next(it);
            if (!isGone(it->first))
                kept.insert(kept.end(), items_.extract(it));
            it = next;
        }
        // Swapping, like moving nodes across, needs both maps to use the same memory resource. The
        // doomed entries are freed with `kept` at the end of this block.
        items_.swap(kept);
    }
    for (const ItemId id : doomed)
        events_.Notify(&EngineObserver::ItemRemoved, id);
}

int MapModel::PointNumber(ItemId id) const
{
    const auto it = std::lower_bound(pointIds_.begin(), pointIds_.end(), id);
    // With point ids 2, 5, 9, item 5 is number 2, and becomes 1 once item 2 is deleted; 7 lands on
    // 9 and gives 0.
    return it == pointIds_.end() || *it != id ? 0 : static_cast<int>(it - pointIds_.begin()) + 1;
}

}  // namespace sis
