// The index of items by place against looking at every box: boxes across cell borders, of no
// size, huge, far out and not finite, put again, moved and taken; and the map's own indexes
// through every change the engine makes to its items.

#include "sis/engine/map_model.h"
#include "sis/engine/place_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using sis::Item;
using sis::ItemId;
using sis::MapBox;
using sis::MapPoint;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The plain reference the index is measured against. The map is walked in order of id, so the ids
// come out ascending, and since whole vectors are compared the index has to return them in that
// order too.
std::vector<ItemId> MeetingByLooking(const std::map<ItemId, MapBox>& boxes, const MapBox& box)
{
    std::vector<ItemId> found;
    for (const auto& [id, itemBox] : boxes)
        if (itemBox.Meets(box))
            found.push_back(id);
    return found;
}

// Searches near and far, small and wide, touching edges and cell borders.
std::vector<MapBox> Searches(std::mt19937& random)
{
    // Fixed cases come first: the whole plane, single points, a thin strip across the border at
    // 64, a place far out, and boxes endless on one side or along one line.
    std::vector<MapBox> searches{
        {-kInf, -kInf, kInf, kInf}, {0, 0, 0, 0},   {64, 64, 64, 64},   {-1, -1, 1, 1},  {63.5, 0, 64.5, 200},
        {-1e9, -1e9, 1e9, 1e9},     {1e15, 1e15, 1e15 + 1, 1e15 + 1}, {-kInf, 10, 0, 10}, {5, -kInf, 5, kInf},
    };
    std::uniform_real_distribution<double> place(-300, 300), size(0, 150);
    for (int i = 0; i < 200; ++i) {
        const double x = place(random), y = place(random);
        // Every fifth search has no height, so it can meet a box only along a level line.
        searches.push_back({x, y, x + size(random), y + (i % 5 == 0 ? 0 : size(random))});
    }
    return searches;
}

TEST(PlaceIndex, FindsWhatLookingAtEveryBoxFinds)
{
    // The seed is fixed, so a failure comes back on the next run with the same standard library.
    std::mt19937 random(16);
    // Many on the borders of cells of every size near the middle (multiples of powers of two).
    std::uniform_int_distribution<int> border(-8, 8), power(0, 7);
    std::uniform_real_distribution<double> place(-300, 300), size(0, 40);
    const auto randomBox = [&](int kind) -> MapBox {
        const double x = place(random), y = place(random);
        switch (kind) {
        case 0: {  // on cell borders
            const double step = std::ldexp(1.0, power(random));
            // The step is a power of two from 1 to 128, so these corners are exact doubles lying
            // precisely on borders.
            const double bx = border(random) * step, by = border(random) * step;
            // The remainder is -1, 0 or 1, as it takes the sign of the number divided. The width
            // is therefore none, one or two steps: a draw of -3 gives 1 - 1 = 0, a box without
            // width.
            return {bx, by, bx + step * (1 + border(random) % 2), by + step};
        }
        case 1: return MapBox::Around({x, y, 0});                // no size
        case 2: return {x, y, x + size(random), y};              // a level line
        case 3: return {x - 1e6, y, x + 1e6, y + 2e5};           // huge, over every search
        // Doubles near 1e15 are 0.125 apart, so the added size survives only in eighths.
        case 4: return {1e15, 1e15, 1e15 + size(random), 1e15};  // far out, a size small beside it
        case 5: return {kNan, y, x, y + 1};                      // not a number
        case 6: return {-kInf, y, x, y};                         // endless
        // The width would be 3.4e308, beyond the largest double, so subtracting the edges gives
        // infinity although both are finite.
        case 7: return {-1.7e308, y, 1.7e308, y};                // too wide to be subtracted
        default: return {x, y, x + size(random), y + size(random)};
        }
    };
    sis::PlaceIndex index;
    // The model of what the index should hold. Each step changes both alike, and they are compared
    // after it.
    std::map<ItemId, MapBox> boxes;
    // Kinds 0 to 7 are the special boxes and 8 to 15 fall to the default, so about half the boxes
    // are ordinary.
    std::uniform_int_distribution<int> kind(0, 15);
    const std::vector<MapBox> searches = Searches(random);
    const auto expectSame = [&](const std::string& step) {
        EXPECT_EQ(index.Size(), boxes.size()) << step;
        // A failed ASSERT leaves only this lambda, so one step reports its first wrong search and
        // the later steps still run.
        for (const MapBox& search : searches)
            ASSERT_EQ(index.Meeting(search), MeetingByLooking(boxes, search))
                << step << ": search " << search.minX << ", " << search.minY << " to " << search.maxX << ", "
                << search.maxY;
    };
    // The steps build on one another: they share the index, the model and the random numbers, so
    // moving or removing one changes what all later ones work on.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"put", [&] {
             for (ItemId id = 1; id <= 600; ++id)
                 index.Put(id, boxes[id] = randomBox(kind(random)));
         }},
        {"grown a vertex at a time, as lines grow", [&] {
             std::uniform_real_distribution<double> step(-20, 20);
             for (ItemId id = 1; id <= 600; id += 3) {
                 MapBox box = boxes[id];
                 for (int i = 0; i < 6; ++i) {
                     box = box.With({box.maxX + step(random), box.minY + step(random), 0});
                     // The index sees all six growing boxes but the model only the last, so a
                     // trace of an earlier box left in the index would show as a difference.
                     index.Put(id, box);
                 }
                 boxes[id] = box;
             }
         }},
        {"put again elsewhere, of other sizes and kinds", [&] {
             // These ids are held already, so putting them must replace the old box. If it added a
             // second entry, the size or the searches would disagree.
             for (ItemId id = 2; id <= 600; id += 5)
                 index.Put(id, boxes[id] = randomBox(kind(random)));
         }},
        {"taken, some twice, some never put", [&] {
             // Odd ids up to 699 are taken, though ids above 600 were never put. Both that and the
             // second taking must change nothing, which leaves the 300 even ids.
             for (ItemId id = 1; id <= 700; id += 2) {
                 index.Take(id);
                 index.Take(id);
                 boxes.erase(id);
             }
         }},
        {"taken one cell after another's fellow", [&] {
             // Many in one cell, taken from the middle, so that others take their places in it.
             for (ItemId id = 1000; id < 1040; ++id)
                 index.Put(id, boxes[id] = {1.5, 1.5, 1.75, 1.75});
             // Thirteen of the forty go, from 1001 to 1037, and 27 must still be found.
             for (ItemId id = 1001; id < 1040; id += 3) {
                 index.Take(id);
                 boxes.erase(id);
             }
         }},
        {"put after the takings", [&] {
             for (ItemId id = 2000; id < 2200; ++id)
                 index.Put(id, boxes[id] = randomBox(kind(random)));
         }},
        {"moved about until the memory of those taken is made anew", [&] {
             std::uniform_int_distribution<ItemId> some(2000, 2199);
             // 12000 moves over 200 ids are about sixty for each, while the number of items held
             // stays the same throughout.
             for (int i = 0; i < 12000; ++i) {
                 const ItemId id = some(random);
                 index.Put(id, boxes[id] = randomBox(kind(random)));
             }
         }},
    };
    for (const auto& [step, act] : steps) {
        act();
        expectSame(step);
    }
    // Each box as put, not-a-number and all.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    // NaN is not equal to itself, so the edges are compared with a helper that takes two NaNs as
    // the same.
    for (const auto& [id, box] : boxes) {
        const auto held = index.Box(id);
        ASSERT_TRUE(held) << id;
        EXPECT_TRUE(same(held->minX, box.minX) && same(held->minY, box.minY) && same(held->maxX, box.maxX) &&
                    same(held->maxY, box.maxY))
            << id;
    }
    // Id 1 went with the odd ids and was not put again.
    EXPECT_FALSE(index.Box(1));
    index.Clear();
    EXPECT_TRUE(index.Meeting({-kInf, -kInf, kInf, kInf}).empty());
    // A search that is no box finds nothing.
    index.Put(1, {0, 0, 10, 10});
    // The edges are the wrong way round, 5 to 4, yet both lie within the held box. A bare overlap
    // test would pass (0 <= 4 and 10 >= 5), so such a search has to be turned away as no box.
    EXPECT_TRUE(index.Meeting({5, 0, 4, 10}).empty());
    EXPECT_TRUE(index.Meeting({kNan, 0, 4, 10}).empty());
}

// What the map's indexes find against the items looked at one by one, after each change.
class MapByPlace : public testing::Test {
protected:
    // The first vertex starts the box, so the item must have at least one.
    static MapBox BoxOf(const Item& item)
    {
        MapBox box = MapBox::Around(item.vertices[0]);
        for (const MapPoint& p : item.vertices)
            box = box.With(p);
        // Some circles here are made with a radius of -6, which must reach as far as 6. Without
        // the absolute value their boxes would shrink.
        const double r = std::abs(item.radius);
        return {box.minX - r, box.minY - r, box.maxX + r, box.maxY + r};
    }

    void ExpectSameAsLooking(const std::string& step)
    {
        // Seeded anew on each call, so every step is checked with the same searches.
        std::mt19937 random(3);
        for (const MapBox& search : Searches(random)) {
            std::vector<const Item*> lines, marks;
            for (const Item* item : map.Items())
                if (BoxOf(*item).Meets(search))
                    (item->kind == sis::ItemKind::Line ? lines : marks).push_back(item);
            // The vectors hold pointers in the order of the map's items, so the indexes must give
            // the very same objects in that same order. Whatever is not a line counts as a mark.
            ASSERT_EQ(map.LinesMeeting(search), lines) << step;
            ASSERT_EQ(map.MarksMeeting(search), marks) << step;
        }
    }

    // The map is built with a reference to this list, so it has to be declared first.
    sis::ObserverList events;
    sis::MapModel map{events};
};

TEST_F(MapByPlace, TheMapFindsWhatLookingAtEveryItemFinds)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(-250, 250), step(-30, 30);
    const auto somewhere = [&] { return MapPoint{place(random), place(random), 0}; };
    const auto segment = [&](const std::string& list, int legs) {
        MapPoint at = somewhere();
        map.MoveTo(at);
        for (int i = 0; i < legs; ++i) {
            at = {at.x + step(random), at.y + step(random), 0};
            map.LineTo(at);
        }
        // The item joins its list while it is still the current one, and closing comes last.
        map.AddCurrentToList(list);
        map.CloseItem();
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"end points and circles", [&] {
             for (int i = 0; i < 40; ++i) {
                 map.CreatePoint(somewhere(), "By Overlay", {0, 5});
                 map.AddCurrentToList("points");
                 // The negative radii fall on multiples of four, which are even, so those circles
                 // go to the list "circles" and are deleted later, while the odd ones stay on
                 // "points".
                 map.CreateCircle(somewhere(), i % 4 == 0 ? -6 : 6);
                 map.AddCurrentToList(i % 2 ? "points" : "circles");
             }
         }},
        {"lines of a leg each and lines grown leg by leg", [&] {
             // Two in three are single legs. The rest have 1 + i % 7 legs, so i = 3 gives four,
             // and their boxes grow after they are first indexed.
             for (int i = 0; i < 60; ++i)
                 segment(i % 3 ? "legs" : "segments", i % 3 ? 1 : 1 + i % 7);
         }},
        {"a line across the whole map and one of no size", [&] {
             map.MoveTo({-1e6, 0, 0});
             map.LineTo({1e6, 1, 0});
             map.AddCurrentToList("legs");
             // This line is left open and on no list, so it is still the current item that the
             // next step deletes.
             map.MoveTo({12, 12, 0});
             map.LineTo({12, 12, 0});
         }},
        {"the current line deleted", [&] { map.DeleteCurrentItem(); }},
        {"a list emptied: its items stay", [&] { map.EmptyList("segments"); }},
        {"a list's items deleted", [&] {
             map.DeleteListItems("legs");
             map.DeleteListItems("circles");
         }},
        {"a working overlay drawn in and removed", [&] {
             map.CreateInternalOverlay("work");
             for (int i = 0; i < 30; ++i)
                 segment("work", 1 + i % 3);
             map.CreatePoint(somewhere(), "By Overlay", {0, 5});
             // Checked here as well, because by the end of the step the overlay is gone again.
             ExpectSameAsLooking("the working overlay drawn");
             // A new overlay takes position 0, so this removes the working one and leaves the
             // items drawn before it.
             map.RemoveOverlay(0);
         }},
        {"drawn again after the removals", [&] {
             for (int i = 0; i < 20; ++i)
                 segment("again", 2);
         }},
        {"the map's first overlay removed", [&] { map.RemoveOverlay(0); }},
    };
    for (const auto& [step, act] : steps) {
        act();
        ExpectSameAsLooking(step);
    }
    EXPECT_TRUE(map.Items().empty());
}

// A removal of most of the map takes the rest as it was: the same items at the same
// addresses, in their lists and the selection, in order of making.
TEST_F(MapByPlace, WhatARemovalOfMostOfTheMapKeepsStaysWhereItWas)
{
    // Pointers, not copies: they are held while 40 more items are made and removed, so the checks
    // below fail if the map moves an item it keeps.
    std::vector<const Item*> kept;
    for (int i = 0; i < 6; ++i) {
        map.CreatePoint({double(i), 0, 0}, "By Overlay", {0, 5});
        map.AddCurrentToList(i % 2 ? "odd" : "even");
        kept.push_back(map.Find(*map.CurrentItem()));
    }
    map.CreateInternalOverlay("work");
    for (int i = 0; i < 40; ++i) {
        map.MoveTo({double(i), 1, 0});
        map.LineTo({double(i), 2, 0});
        // Half the lines share the list "odd" with kept points, so the removal has to pick their
        // ids out of a list that stays in use.
        map.AddCurrentToList(i % 2 ? "odd" : "work");
    }
    // Forty of the 46 items go with the overlay.
    ASSERT_TRUE(map.RemoveOverlay(0));
    std::vector<sis::ItemId> ids;
    for (const Item* item : kept)
        ids.push_back(item->id);
    EXPECT_EQ(map.Items(), kept);
    for (const Item* item : kept)
        EXPECT_EQ(map.Find(item->id), item);
    EXPECT_EQ(map.List("even"), (std::vector<sis::ItemId>{ids[0], ids[2], ids[4]}));
    EXPECT_EQ(map.List("odd"), (std::vector<sis::ItemId>{ids[1], ids[3], ids[5]}));
    EXPECT_TRUE(map.List("work").empty());
    EXPECT_EQ(map.Selection(), ids);
    // The points stand 1 apart along y = 0, so within 0.5 of x = 3 only the fourth can be found.
    EXPECT_EQ(map.NearestPoint(3, 0, 0.5), kept[3]);
    // The map goes on as before: what is made next joins the selection after them.
    map.CreatePoint({9, 9, 0}, "By Overlay", {0, 5});
    ids.push_back(*map.CurrentItem());
    EXPECT_EQ(map.Selection(), ids);
    ExpectSameAsLooking("after a removal of most of the map");
}

}  // namespace
