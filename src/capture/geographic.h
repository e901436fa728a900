#pragma once
// A map position as the GIS converts it: latitude, longitude and height in the chosen system.

#include "dataset/sheet.h"
#include "geometry/map_point.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gislink {
class Link;
}

namespace capture {

// The dataset's own position: what the file's lines hold.
using Geographic = dataset::Position;

// Why a step got no positions. A request that brought no text back (no reply, or an empty one)
// holds no position: the zeros ParseTriple would read from it must never reach a line.
enum class ConversionFailure {
    NotConverted,  // the GIS runs but gave no position (a system it does not know, a point it cannot convert)
    GisGone,       // the GIS's link window is gone
};

// Every position of a step in order, or none and why.
struct Conversion {
    std::vector<Geographic> positions;
    std::optional<ConversionFailure> failure;
};

// A step's parts of the dataset made from its positions, or none and why.
template <class Parts>
struct Converted {
    Parts parts{};
    std::optional<ConversionFailure> failure;
};

// Takes the GIS over for the one request and releases it with ReleaseFlag::ToUser. A reply with text is not
// validated: what ParseTriple reads is what the part holds.
Conversion ToGeographic(gislink::Link& link, const geometry::MapPoint& at, std::string_view coordinateSystem);

// Each position in order; none as soon as one brings no text (the rest are not asked for), so a
// capture step adds all of its lines or none.
Conversion ToGeographic(gislink::Link& link, std::span<const geometry::MapPoint> positions,
                        std::string_view coordinateSystem);

}  // namespace capture
