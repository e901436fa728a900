/*
 * Keeps a finished series of corners until the next click before the overlay, or Clear, empties
 * it.
 */
#include "sis/engine/corner_clicks.h"

namespace sis {

void CornerClicks::Clicked(const MapPoint& at, bool beforeOverlay)
{
    if (!beforeOverlay)
        return;
    if (over_ || corners_.size() == kCorners)
        corners_.clear();
    over_ = false;
    corners_.push_back(at);
}

void CornerClicks::Clear()
{
    corners_.clear();
    over_ = false;
}

}  // namespace sis
