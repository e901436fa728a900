/*
 * Finds the stored sheets near a set of changed ones without comparing every pair. The constructor
 * picks a cell size from the stored extents and files each known extent under the cells it covers,
 * or in a separate list when it covers too many. Around grows each changed extent, visits that
 * list and the cells under the grown box, and confirms each candidate with an exact box test. Cell
 * must use the same cell size for filing and looking up, so the size is settled before the first
 * sheet is filed.
 */
#include "tools/catalogue/sheet_neighbourhood.h"

#include <algorithm>
#include <cmath>

namespace catalogue {
namespace {

constexpr double kGrowth = 0.5;  // of a changed sheet's extent
constexpr std::int64_t kMostCellsOfASheet = 64;

double Size(const Extent& e) { return std::max(e.east - e.west, e.north - e.south); }

Extent Grown(const Extent& e)
{
    // A sheet 0.02 degrees wide and 0.01 high grows by 0.01 on each side. The floor of 1e-7 lets
    // an extent of a single point still reach a neighbour that rounding has set slightly apart.
    const double by = std::max(kGrowth * Size(e), 1e-7);
    return {e.west - by, e.east + by, e.south - by, e.north + by, e.known};
}

bool Meet(const Extent& a, const Extent& b)
{
    return a.known && b.known && a.west <= b.east && b.west <= a.east && a.south <= b.north && b.south <= a.north;
}

}  // namespace

void Extent::Add(sheets::LatLon at)
{
    // One NaN would spoil the comparisons in Meet, so a position that is not finite leaves the
    // extent as it was.
    if (!std::isfinite(at.latitude) || !std::isfinite(at.longitude))
        return;
    if (!known) {
        *this = {at.longitude, at.longitude, at.latitude, at.latitude, true};
        return;
    }
    west = std::min(west, at.longitude);
    east = std::max(east, at.longitude);
    south = std::min(south, at.latitude);
    north = std::max(north, at.latitude);
}

Neighbourhood::Neighbourhood(std::vector<Extent> stored) : stored_(std::move(stored))
{
    std::vector<double> sizes;
    // Extents of size zero are left out, so cell_, the divisor in Cell, stays above zero.
    for (const Extent& e : stored_)
        if (e.known && Size(e) > 0)
            sizes.push_back(Size(e));
    if (!sizes.empty()) {
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
        // The median, so a few huge sheets do not coarsen the grid; of four sizes 1, 2, 3, 4 it
        // takes index 2, which is 3.
        cell_ = sizes[sizes.size() / 2];
    }
    for (std::size_t s = 0; s < stored_.size(); ++s) {
        const Extent& e = stored_[s];
        if (!e.known)
            continue;
        const std::int64_t x0 = Cell(e.west), x1 = Cell(e.east), y0 = Cell(e.south), y1 = Cell(e.north);
        // A sheet as large as one cell covers at most 2 by 2 cells; one nine cells wide and high
        // covers at least 81 and goes to the list instead.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsOfASheet) {
            oversized_.push_back(s);
            continue;
        }
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x)
                cells_[{x, y}].push_back(s);
    }
}

std::int64_t Neighbourhood::Cell(double degrees) const { return static_cast<std::int64_t>(std::floor(degrees / cell_)); }

std::vector<std::size_t> Neighbourhood::Around(const std::vector<Extent>& changed) const
{
    // One flag a sheet: a sheet met through several cells or changed extents is given once, and
    // reading the flags in order gives ascending indexes.
    std::vector<bool> taken(stored_.size(), false);
    const auto look = [&](std::size_t s, const Extent& near) {
        if (!taken[s] && Meet(stored_[s], near))
            taken[s] = true;
    };
    for (const Extent& c : changed) {
        if (!c.known)
            continue;
        const Extent near = Grown(c);
        for (std::size_t s : oversized_)
            look(s, near);
        const std::int64_t x0 = Cell(near.west), x1 = Cell(near.east), y0 = Cell(near.south), y1 = Cell(near.north);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsOfASheet) {  // itself far larger: every sheet looked at
            for (std::size_t s = 0; s < stored_.size(); ++s)
                look(s, near);
            continue;
        }
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x)
                if (const auto cell = cells_.find({x, y}); cell != cells_.end())
                    for (std::size_t s : cell->second)
                        look(s, near);
    }
    std::vector<std::size_t> around;
    for (std::size_t s = 0; s < stored_.size(); ++s)
        if (taken[s])
            around.push_back(s);
    return around;
}

}  // namespace catalogue
