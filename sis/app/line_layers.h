#pragma once
// The lines of the map as the canvas shows them: their halos in one layer, drawn opaque, their
// strokes in another (see item_painter.h), kept for a view and changed in place as lines come
// and go.
//
// Each layer is made of two: the settled lines (made up to a boundary) and the recent ones
// (made after it, at most a bounded number on the canvas), put together into the layer shown.
// A line deleted or changed has the part of its own layer it covered drawn again with the
// lines of that layer that meet it; as the newest lines are the ones taken back (a Backspace
// deletes the segment just traced), such a repair meets only the recent lines, however full
// the map. When there are too many recent lines the oldest of them settle, drawn onto the
// settled layer (they are newer than all on it) and away from the recent one.
//
// The split is kept when the lines are placed again (a new view), so drawing everything again
// gives the same pixels as the layers changed in place.

#include "sis/app/item_boxes.h"
#include "sis/engine/map_model.h"

#include <QImage>
#include <QRegion>
#include <QTransform>

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

namespace sis {

class LineLayers {
public:
    // Recent lines kept when the map is still, and while lines keep coming.
    static constexpr std::size_t kMostRecentLines = 1024;
    static constexpr std::size_t kMostRecentWhileBusy = 4096;
    // Lines settled at once.
    static constexpr std::size_t kSettledAtOnce = 256;

    explicit LineLayers(const MapModel& map, std::size_t mostRecent = kMostRecentLines,
                        std::size_t settledAtOnce = kSettledAtOnce, std::size_t mostWhileBusy = kMostRecentWhileBusy);

    // Draws every line of the map on a canvas of `size` (logical pixels, `ratio` device pixels
    // to one) through `mapToScreen`; the lines off the canvas are not held. More recent lines
    // on the canvas than held while busy settle down to those kept when still.
    void Place(QSize size, qreal ratio, const QTransform& mapToScreen);

    // The view moved by `pixels` (logical), now `mapToScreen`: the layers move with it and only
    // the part uncovered is drawn. False when that cannot be done (a move of the whole canvas or
    // more, a fractional device pixel, more recent lines on the canvas than held while busy):
    // Place then.
    bool Scroll(QPoint pixels, const QTransform& mapToScreen);

    // A line just made: drawn at once. Returns its box on the canvas, empty when off it.
    QRect Add(const Item& line);
    // A line that changed: its old and new boxes, to be drawn again by Repair.
    QRegion Change(const Item& line);
    // A line deleted: its old box, if it was on the canvas.
    std::optional<QRect> Remove(ItemId id);

    // Settles the oldest recent lines down to the number kept when the map is still; where the
    // layers are to be drawn again (by Repair) for it.
    QRegion Settle();

    // Draws again what deletions and changes left stale and puts the shown layers together
    // where anything changed since the last repair.
    void Repair();

    // The layers as shown.
    const QImage& Halos() const { return halos_; }
    const QImage& Strokes() const { return strokes_; }
    // The lines made up to this one are settled.
    ItemId SettledUpTo() const { return settledUpTo_; }

private:
    struct Pair {
        QImage halos;
        QImage strokes;
    };
    void Draw(Pair& layer, const std::vector<const Item*>& lines, const QRegion* clip);
    // Draws the lines of `layer` that meet `damage` again, within it.
    void RepairLayer(Pair& layer, const QRegion& damage, bool settled);
    QRegion SettleOldest();
    // Holds the box of every line of the map on the canvas; the settled and the recent ones.
    void PutBoxes(std::vector<const Item*>* settled, std::vector<const Item*>* recent);
    void Compose(const QRegion& region);

    const MapModel& map_;
    const std::size_t mostRecent_;
    const std::size_t settledAtOnce_;
    const std::size_t mostWhileBusy_;
    ItemId settledUpTo_ = 0;
    QRect canvas_;
    qreal ratio_ = 1;
    QTransform mapToScreen_;
    Pair settled_, recent_;
    QImage halos_, strokes_;
    ItemBoxes boxes_;
    // The recent lines on the canvas.
    std::set<ItemId> recentLines_;
    QRegion settledDamage_, recentDamage_;
    // Where the shown layers are to be put together again.
    QRegion stale_;
};

}  // namespace sis
