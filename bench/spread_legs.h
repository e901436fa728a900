#pragma once
// The full map the map window's benchmarks draw on: short legs spread over it the same in every
// run.

#include "unit_random.h"
#include "sis/engine/map_model.h"

#include <cstdint>

// Adds legs of 40 by 25 map units, each at a place drawn from `state` within ±spreadX, ±spreadY,
// until `legs` reaches `upTo`; with `markEvery`, a point mark at the start of every that many
// legs. The last line is closed.
inline void SpreadLegs(sis::MapModel& map, std::uint64_t& state, int& legs, int upTo, double spreadX, double spreadY,
                       int markEvery = 0)
{
    for (; legs < upTo; ++legs) {
        const double x = UnitRandom(state) * 2 * spreadX - spreadX, y = UnitRandom(state) * 2 * spreadY - spreadY;
        map.MoveTo({x, y, 0});
        map.LineTo({x + 40, y + 25, 0});
        if (markEvery > 0 && legs % markEvery == 0)
            map.CreatePoint({x, y, 0}, "By Overlay", {0, 5});
    }
    map.CloseItem();
}
