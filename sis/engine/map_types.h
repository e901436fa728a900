#pragma once
// The things drawn on the map, as the engine holds them.

#include "geometry/map_point.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sis {

// A position in the map's axes, the very one the wizard reads a click into and stores: the GIS
// reports and keeps exactly those doubles, so both sides share the type.
using MapPoint = geometry::MapPoint;

using ItemId = std::uint32_t;
using OverlayId = std::uint32_t;

enum class ItemKind { Point, Circle, Line };

struct Item {
    ItemId id = 0;
    ItemKind kind = ItemKind::Point;
    OverlayId overlay = 0;
    // A point: its position; a circle: its centre; a line: its vertices, each pair a leg.
    std::vector<MapPoint> vertices;
    double radius = 0;                    // circles
    std::string style;                    // points: the style name as given ("By Overlay")
    std::array<double, 2> styleValues{};  // points: the two numbers after the style name
};

struct Overlay {
    OverlayId id = 0;
    std::string name;
    // A working overlay of the link's client, as opposed to the one the map starts drawing in.
    bool internal = false;
};

}  // namespace sis
