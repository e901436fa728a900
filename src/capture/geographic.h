#pragma once
// A map position as the GIS converts it: latitude, longitude and height in the chosen system.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dataset {
struct WorkState;
}

namespace capture {

struct MapPosition {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct Geographic {
    double latitude = 0;
    double longitude = 0;
    double height = 0;
};

// Entries first to first + count - 1 of the point table.
std::vector<MapPosition> PointTablePositions(const dataset::WorkState& state, std::size_t first, std::size_t count);

// Takes the GIS over for the one request and releases it with 1. Nothing when no reply came
// back: a living GIS answers every request with an atom, never 0, so a 0 means the link is gone
// and the zeros ParseTriple would read are no position. A reply that came is not validated:
// what ParseTriple reads is what the line shows.
std::optional<Geographic> ToGeographic(const MapPosition& at, std::string_view coordinateSystem);

// Each position in order; nothing as soon as one finds the link gone (the rest are not asked
// for), so a capture step adds all of its lines or none.
std::optional<std::vector<Geographic>> ToGeographic(std::span<const MapPosition> positions,
                                                    std::string_view coordinateSystem);

}  // namespace capture
