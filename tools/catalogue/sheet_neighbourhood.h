#pragma once
// Which stored sheets an add reaches: those whose extent meets a changed sheet's, grown by half
// of it (a neighbour across an edge or a corner, whatever its coordinate system), found through
// a uniform grid of cells the size of a typical sheet so that an add into a national catalogue
// looks at the few sheets around it, not at all of them.

#include "sheets/geodesy.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace catalogue {

struct Extent {
    double west = 0, east = 0, south = 0, north = 0;
    bool known = false;  // no finite position seen
    void Add(sheets::LatLon at);
};

class Neighbourhood {
public:
    // The stored sheets' extents, by index.
    explicit Neighbourhood(std::vector<Extent> stored);
    // The indexes of the stored sheets meeting any of `changed`, ascending.
    std::vector<std::size_t> Around(const std::vector<Extent>& changed) const;
    const Extent& Of(std::size_t sheet) const { return stored_[sheet]; }

private:
    std::int64_t Cell(double degrees) const;
    std::vector<Extent> stored_;
    double cell_ = 1;  // degrees
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> oversized_;  // far larger than a typical sheet: looked at every time
};

}  // namespace catalogue
