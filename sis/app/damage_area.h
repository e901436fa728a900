#pragma once
// A part of the canvas to be drawn again, gathered from many small boxes (the items a removal
// takes away, a line drawn or changed). It is held as a region of a few parts: once it has more
// than kMostParts, its parts become the box around them and what it covers. Adding a box then
// costs the same however many came before (a region of thousands of scattered parts costs each
// addition a pass over all of them), and a box already covered adds nothing.

#include <QRect>
#include <QRegion>

#include <utility>

namespace sis {

class DamageArea {
public:
    static constexpr int kMostParts = 32;

    // False when the area already covered `part`.
    bool Add(const QRect& part)
    {
        if (part.isEmpty() || Covers(part))
            return false;
        region_ += part;
        if (region_.rectCount() > kMostParts)
            region_ = region_.boundingRect();
        return true;
    }
    bool Add(const QRegion& part)
    {
        bool grew = false;
        for (const QRect& rect : part)
            grew = Add(rect) || grew;
        return grew;
    }

    const QRegion& Region() const { return region_; }
    bool IsEmpty() const { return region_.isEmpty(); }
    QRegion Take() { return std::exchange(region_, QRegion()); }

private:
    // One of the parts holds `part` whole (QRegion::contains tells only whether they meet).
    bool Covers(const QRect& part) const
    {
        for (const QRect& rect : region_)
            if (rect.contains(part))
                return true;
        return false;
    }

    QRegion region_;
};

}  // namespace sis
