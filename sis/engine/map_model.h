#pragma once
// The drawing on the map: items, the named lists that refer to them, the current item, the
// selection and the overlays. Every change is reported to the engine's observers.
//
// Lists refer only to items on the map: an item deleted by any means leaves every list.
// Each item knows its lists and each overlay its items, so a deletion costs what it deletes.
// The lines, and the points and circles, are indexed by place once a window searches them, so
// that it finds those in its view without looking at every item.

#include "sis/engine/engine_observer.h"
#include "sis/engine/map_types.h"
#include "sis/engine/place_index.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sis {

class MapModel {
public:
    explicit MapModel(const ObserverList& events) : events_(events) {}

    // New items go to the overlay at position 0 (one is made when there is none), become the
    // current item and join the selection.
    const Item& CreatePoint(MapPoint at, std::string style, std::array<double, 2> styleValues);
    const Item& CreateCircle(MapPoint centre, double radius);
    // The pen. MoveTo finishes the line being drawn, which stays the current item, and moves
    // the pen; LineTo extends the line being drawn, or starts one at the pen.
    void MoveTo(MapPoint to);
    void LineTo(MapPoint to);
    // Finishes the current item: nothing is current afterwards.
    void CloseItem();

    std::optional<ItemId> CurrentItem() const { return current_; }
    // Makes the list's item at that position (from 0, in order of adding) the current item.
    bool OpenListItem(std::string_view list, std::int32_t position);
    bool DeleteCurrentItem();

    bool AddCurrentToList(std::string_view list);
    // Deletes from the map every item the list refers to.
    void DeleteListItems(std::string_view list);
    void EmptyList(std::string_view list);
    // The items a list refers to, in order of adding; empty for a list never named.
    std::vector<ItemId> List(std::string_view name) const;

    void DeselectAll() { selection_.clear(); }
    // In ascending order (the order of making).
    const std::vector<ItemId>& Selection() const { return selection_; }

    // The new overlay takes position 0; the others move one down.
    void CreateInternalOverlay(std::string name);
    // Removes the overlay at that position with all its items.
    bool RemoveOverlay(std::int32_t position);
    // In position order.
    const std::vector<Overlay>& Overlays() const { return overlays_; }

    const Item* Find(ItemId id) const;
    // In order of creation.
    std::vector<const Item*> Items() const;
    // The point item nearest to (x, y) no farther than `within`; the earliest made on a tie.
    // Looks only at the points whose easting is within reach.
    const Item* NearestPoint(double x, double y, double within) const;
    // The point item's place among the point items on the map, in order of making, from 1 (an
    // end point mark's number, as the client counts its end points); 0 for any other item.
    int PointNumber(ItemId id) const;
    // The line items whose boxes (of their vertices) meet `box`, in order of creation.
    std::vector<const Item*> LinesMeeting(const MapBox& box) const;
    // The point and circle items whose boxes meet `box` (a circle's holds the whole circle), in
    // order of creation.
    std::vector<const Item*> MarksMeeting(const MapBox& box) const;

private:
    using ListItems = std::vector<ItemId>;
    // The lists an item is in, each once. Nearly every item is in one list, which is held
    // without an allocation of its own (a removal of many items frees each one's memory).
    class ItemLists {
    public:
        void Add(ListItems* list)
        {
            if (first_ == list || std::find(more_.begin(), more_.end(), list) != more_.end())
                return;
            if (!first_)
                first_ = list;
            else
                more_.push_back(list);
        }
        void Remove(ListItems* list)
        {
            if (first_ != list) {
                std::erase(more_, list);
            } else if (more_.empty()) {
                first_ = nullptr;
            } else {
                first_ = more_.back();
                more_.pop_back();
            }
        }
        template <class Visit>
        void ForEach(Visit visit) const
        {
            if (first_)
                visit(first_);
            for (ListItems* list : more_)
                visit(list);
        }

    private:
        ListItems* first_ = nullptr;
        std::vector<ListItems*> more_;
    };
    struct Entry {
        Item item;
        ItemLists lists;
    };

    struct Places {
        PlaceIndex lines;
        PlaceIndex marks;
        // Holds the item's box in the index of its kind.
        void Put(const Item& item);
    };

    Item& NewItem(ItemKind kind, std::vector<MapPoint> vertices);
    std::vector<const Item*> ItemsOf(const std::vector<ItemId>& ids) const;
    // What the indexes by place hold for the item: a line's vertices, a point, a circle whole.
    static MapBox BoxOf(const Item& item);
    void Index(const Item& item);
    Places& ByPlace() const;
    OverlayId DrawingOverlay();
    // Each item in `doomed` once, every one on the map; observers hear of each in that order.
    void Delete(const std::vector<ItemId>& doomed);

    const ObserverList& events_;
    // The items' nodes, handed out from blocks of their own: made in order, they lie side by
    // side however much else is made between them, and freed into those blocks, so that a
    // removal of many walks and frees them without a cache miss for each.
    std::pmr::unsynchronized_pool_resource itemMemory_;
    std::pmr::map<ItemId, Entry> items_{&itemMemory_};
    // Nodes of a std::map stay put, so the items may point at their lists.
    std::map<std::string, ListItems, std::less<>> lists_;
    // In order of making.
    std::unordered_map<OverlayId, std::vector<ItemId>> overlayItems_;
    // The point items by easting, with their northings, for snapping.
    std::map<std::pair<double, ItemId>, double> pointsByX_;
    // The point items in order of making (ascending ids): a mark's number is its place here.
    std::vector<ItemId> pointIds_;
    // The lines, and the points and circles, by place: made at the first search and kept from
    // then on, so that a map no window looks at (headless) pays nothing for them.
    mutable std::unique_ptr<Places> byPlace_;
    // Ascending, as items are made: held in one block, so that a removal of many sweeps it
    // without a node to visit and free for each.
    std::vector<ItemId> selection_;
    std::vector<Overlay> overlays_;
    std::optional<ItemId> current_;
    std::optional<ItemId> openLine_;
    MapPoint pen_;
    ItemId nextItem_ = 1;
    OverlayId nextOverlay_ = 1;
};

}  // namespace sis
