// What finding the point a click snaps to costs as the map fills with end point marks: the map's
// search (the points ordered by easting, only those within reach looked at) against looking at
// every point item, as snapping did before, for 1,000, 10,000 and 100,000 points spread over a
// sheet of 10 km and a reach of 100 m (10 pixels at 10 m a pixel). Prints, per size, the time of
// a search and the ratio search / looking at every point.
// Run it as build/default/bench/point_snapping.

#include "sis/engine/map_model.h"
#include "unit_random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kClicks = 2000;
constexpr int kRounds = 5;
constexpr double kSheet = 10000, kReach = 100;

// The nearest point item within reach, looked for among all of them.
const sis::Item* LookingAtEvery(const std::vector<const sis::Item*>& points, double x, double y)
{
    const sis::Item* nearest = nullptr;
    double best = kReach;
    for (const sis::Item* item : points) {
        const double distance = std::hypot(item->vertices[0].x - x, item->vertices[0].y - y);
        if (distance < best || (!nearest && distance == best)) {
            nearest = item;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace

int main()
{
    for (const int size : kSizes) {
        sis::ObserverList events;
        sis::MapModel map(events);
        std::uint64_t state = 1;
        for (int i = 0; i < size; ++i) {
            map.CreatePoint({UnitRandom(state) * kSheet, UnitRandom(state) * kSheet, 0}, "By Overlay", {0, 5});
            map.CloseItem();
        }
        const std::vector<const sis::Item*> points = map.Items();
        std::vector<std::pair<double, double>> clicks;
        for (int i = 0; i < kClicks; ++i)
            clicks.emplace_back(UnitRandom(state) * kSheet, UnitRandom(state) * kSheet);
        double indexed = 1e300, every = 1e300;
        int found = 0;
        for (int round = 0; round < kRounds; ++round) {
            auto start = std::chrono::steady_clock::now();
            for (const auto& [x, y] : clicks)
                found += map.NearestPoint(x, y, kReach) != nullptr;
            indexed = std::min(indexed, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kClicks);
            start = std::chrono::steady_clock::now();
            for (const auto& [x, y] : clicks)
                found -= LookingAtEvery(points, x, y) != nullptr;
            every = std::min(every, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kClicks);
        }
        if (found != 0) {
            std::fprintf(stderr, "the two searches found different points\n");
            return 1;
        }
        std::printf("snapping a click, the map's search / looking at every point, %6d points (best of %d rounds of %d): %.2f us / %.2f us = %.3f\n",
                    size, kRounds, kClicks, indexed, every, indexed / every);
    }
    return 0;
}
