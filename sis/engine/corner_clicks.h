#pragma once
// The sheet's corners as the user clicked them, for showing them numbered: the clicks the client
// was given before it made its working overlay (its corner step comes before the first end point,
// which makes the overlay), four to a series, numbered in the order given. A series begins again
// after Esc or once four were given; a removed overlay (a new pass) forgets them.

#include "sis/engine/map_types.h"

#include <vector>

namespace sis {

class CornerClicks {
public:
    static constexpr std::size_t kCorners = 4;

    // A click answered; `beforeOverlay`: the client has no working overlay yet.
    void Clicked(const MapPoint& at, bool beforeOverlay);
    // Esc answered: the series is over.
    void Ended() { over_ = true; }
    void Clear();

    // Corner n + 1 at [n].
    const std::vector<MapPoint>& Corners() const { return corners_; }

private:
    std::vector<MapPoint> corners_;
    bool over_ = false;
};

}  // namespace sis
