#include "sis/engine/map_model.h"

#include <cmath>
#include <utility>

namespace sis {

const Item& MapModel::CreatePoint(MapPoint at, std::string style, std::array<double, 2> styleValues)
{
    Item& item = NewItem(ItemKind::Point, {at});
    item.style = std::move(style);
    item.styleValues = styleValues;
    events_.Notify(&EngineObserver::ItemAdded, item);
    return item;
}

const Item& MapModel::CreateCircle(MapPoint centre, double radius)
{
    Item& item = NewItem(ItemKind::Circle, {centre});
    item.radius = radius;
    events_.Notify(&EngineObserver::ItemAdded, item);
    return item;
}

void MapModel::MoveTo(MapPoint to)
{
    openLine_.reset();
    pen_ = to;
}

void MapModel::LineTo(MapPoint to)
{
    if (openLine_) {
        Item& line = items_.at(*openLine_);
        line.vertices.push_back(to);
        events_.Notify(&EngineObserver::ItemChanged, line);
    } else {
        Item& line = NewItem(ItemKind::Line, {pen_, to});
        openLine_ = line.id;
        events_.Notify(&EngineObserver::ItemAdded, line);
    }
    pen_ = to;
}

void MapModel::CloseItem()
{
    openLine_.reset();
    current_.reset();
}

bool MapModel::OpenListItem(std::string_view list, std::int32_t position)
{
    const auto it = lists_.find(list);
    if (it == lists_.end() || position < 0 || static_cast<std::size_t>(position) >= it->second.size())
        return false;
    openLine_.reset();
    current_ = it->second[static_cast<std::size_t>(position)];
    return true;
}

bool MapModel::DeleteCurrentItem()
{
    if (!current_)
        return false;
    Delete(*current_);
    return true;
}

bool MapModel::AddCurrentToList(std::string_view list)
{
    if (!current_)
        return false;
    auto it = lists_.find(list);
    if (it == lists_.end())
        it = lists_.emplace(std::string(list), std::vector<ItemId>{}).first;
    it->second.push_back(*current_);
    return true;
}

void MapModel::DeleteListItems(std::string_view list)
{
    for (const ItemId id : List(list))
        if (items_.contains(id))  // listed twice, already gone
            Delete(id);
}

void MapModel::EmptyList(std::string_view list)
{
    if (const auto it = lists_.find(list); it != lists_.end())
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
    std::vector<ItemId> doomed;
    for (const auto& [id, item] : items_)
        if (item.overlay == overlay)
            doomed.push_back(id);
    for (const ItemId id : doomed)
        Delete(id);
    overlays_.erase(overlays_.begin() + position);
    return true;
}

const Item* MapModel::Find(ItemId id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

std::vector<const Item*> MapModel::Items() const
{
    std::vector<const Item*> items;
    for (const auto& [id, item] : items_)
        items.push_back(&item);
    return items;
}

const Item* MapModel::NearestPoint(double x, double y, double within) const
{
    const Item* nearest = nullptr;
    double nearestDistance = within;
    for (const auto& [id, item] : items_) {
        if (item.kind != ItemKind::Point)
            continue;
        const double distance = std::hypot(item.vertices[0].x - x, item.vertices[0].y - y);
        if (distance < nearestDistance || (!nearest && distance == nearestDistance)) {
            nearest = &item;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Item& MapModel::NewItem(ItemKind kind, std::vector<MapPoint> vertices)
{
    const ItemId id = nextItem_++;
    Item& item = items_[id];
    item.id = id;
    item.kind = kind;
    item.overlay = DrawingOverlay();
    item.vertices = std::move(vertices);
    openLine_.reset();
    current_ = id;
    selection_.insert(id);
    return item;
}

OverlayId MapModel::DrawingOverlay()
{
    if (overlays_.empty())
        overlays_.push_back(Overlay{nextOverlay_++, "", false});
    return overlays_.front().id;
}

void MapModel::Delete(ItemId id)
{
    items_.erase(id);
    for (auto& [name, ids] : lists_)
        std::erase(ids, id);
    selection_.erase(id);
    if (current_ == id)
        current_.reset();
    if (openLine_ == id)
        openLine_.reset();
    events_.Notify(&EngineObserver::ItemRemoved, id);
}

}  // namespace sis
