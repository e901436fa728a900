// The map's search for the point a click snaps to, looking only at the points within reach of
// the click's easting, against a search through every item of the map.

#include "sis/engine/map_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using sis::Item;
using sis::MapPoint;

// The nearest point item no farther than `within`, the earliest made on a tie.
const Item* NearestByLooking(const sis::MapModel& map, double x, double y, double within)
{
    const Item* nearest = nullptr;
    for (const Item* item : map.Items()) {
        if (item->kind != sis::ItemKind::Point)
            continue;
        const double distance = std::hypot(item->vertices[0].x - x, item->vertices[0].y - y);
        if (distance <= within &&
            (!nearest || distance < std::hypot(nearest->vertices[0].x - x, nearest->vertices[0].y - y)))
            nearest = item;
    }
    return nearest;
}

TEST(PointSnapping, FindsWhatLookingAtEveryItemFinds)
{
    sis::ObserverList events;
    sis::MapModel map(events);
    std::mt19937 random(7);
    // On a coarse grid, so that points share eastings, places and distances from a click.
    std::uniform_int_distribution<int> cell(-20, 20);
    const auto onGrid = [&] { return MapPoint{cell(random) * 5.0, cell(random) * 5.0, 0}; };
    for (int i = 0; i < 600; ++i) {
        if (i % 3 == 0)
            map.CreateCircle(onGrid(), 4);
        else
            map.CreatePoint(onGrid(), "By Overlay", {0, 5});
        if (i % 5 == 0)
            map.AddCurrentToList("taken back");
        map.CloseItem();
    }
    map.DeleteListItems("taken back");
    for (const double within : {0.0, 2.5, 5.0, 7.5, 30.0, std::numeric_limits<double>::infinity()})
        for (int click = 0; click < 300; ++click) {
            const MapPoint at = click % 2 ? onGrid() : MapPoint{cell(random) * 2.5, cell(random) * 2.5, 0};
            EXPECT_EQ(map.NearestPoint(at.x, at.y, within), NearestByLooking(map, at.x, at.y, within))
                << "click at " << at.x << ", " << at.y << " within " << within;
        }
}

TEST(PointSnapping, NothingIsInReachOfANegativeOrUnknownDistanceOrPlace)
{
    sis::ObserverList events;
    sis::MapModel map(events);
    map.CreatePoint({0, 0, 0}, "By Overlay", {0, 5});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(map.NearestPoint(0, 0, 0), nullptr);
    EXPECT_EQ(map.NearestPoint(0, 0, -1), nullptr);
    EXPECT_EQ(map.NearestPoint(0, 0, nan), nullptr);
    EXPECT_EQ(map.NearestPoint(nan, 0, 10), nullptr);
    EXPECT_EQ(map.NearestPoint(0, nan, 10), nullptr);
}

}  // namespace
