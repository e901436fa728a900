#pragma once
// The lines of the map as the canvas shows them: their halos in one layer, drawn opaque, their
// strokes in another (see item_painter.h), kept for a view and changed in place as lines come
// and go.
//
// Each layer is made of three: the settled lines, the older recent ones and the newer recent
// ones, by when they were made, put together into the layer shown. A line deleted or changed has
// the part of its own layer it covered drawn again with the lines of that layer that meet it; as
// the newest lines are the ones taken back (a Backspace deletes the segment just traced), such a
// repair meets only recent lines, however full the map. Every so many lines made the older
// recent lines settle: drawn onto the settled layer (they are newer than all on it), their own
// layer emptied whole and given the newer lines, so that settling draws each line once and
// repairs nothing.
//
// The boundaries are kept when the lines are placed again (a new view), so drawing everything
// again gives the same pixels as the layers changed in place.

#include "sis/app/damage_area.h"
#include "sis/app/item_boxes.h"
#include "sis/engine/map_model.h"

#include <QImage>
#include <QRegion>
#include <QTransform>

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

namespace sis {

class LineLayers {
public:
    // Lines made between two settlings: the newest this many to twice as many lines are recent.
    static constexpr std::size_t kGeneration = 512;

    explicit LineLayers(const MapModel& map, std::size_t generation = kGeneration);

    // Draws every line of the map on a canvas of `size` (logical pixels, `ratio` device pixels
    // to one) through `mapToScreen`; the lines off the canvas are not held.
    void Place(QSize size, qreal ratio, const QTransform& mapToScreen);

    // The view moved by `pixels` (logical), now `mapToScreen`: the layers move with it and only
    // the part uncovered is drawn. False when that cannot be done (a move of the whole canvas or
    // more, a fractional device pixel): Place then.
    bool Scroll(QPoint pixels, const QTransform& mapToScreen);

    // A line just made: drawn at once. Returns what of the canvas is to be shown again: its box,
    // or the whole canvas when the older recent lines settled.
    QRegion Add(const Item& line);
    // A line that changed: its old and new boxes, to be drawn again by Repair.
    QRegion Change(const Item& line);
    // A line deleted: its old box, if it was on the canvas.
    std::optional<QRect> Remove(ItemId id);

    // Draws again what deletions and changes left stale and puts the shown layers together
    // where anything changed since the last repair.
    void Repair();

    // No line is drawn on any layer: the layers shown are clear.
    bool Blank() const { return settled_.blank && older_.blank && newer_.blank; }
    // The layers as shown (clear while no line is drawn).
    const QImage& Halos();
    const QImage& Strokes();
    // The lines made up to this one are settled, the others up to OlderUpTo older recent lines.
    ItemId SettledUpTo() const { return settledUpTo_; }
    ItemId OlderUpTo() const { return olderUpTo_; }

private:
    struct Pair {
        QImage halos;
        QImage strokes;
        // What of them still shows lines since deleted or changed.
        DamageArea damage;
        // The lines drawn on them (on the canvas).
        std::set<ItemId> lines;
        // Nothing is drawn on them: they are made (or cleared) only when a line is drawn, so a
        // map without lines costs no layers' pixels.
        bool blank = true;
    };
    // Settled, older, newer.
    std::array<Pair*, 3> Layers() { return {&settled_, &older_, &newer_}; }
    std::size_t LayerIndex(ItemId id) const { return id <= settledUpTo_ ? 0 : id <= olderUpTo_ ? 1 : 2; }
    Pair& LayerOf(ItemId id) { return *Layers()[LayerIndex(id)]; }
    void Draw(Pair& layer, const std::vector<const Item*>& lines, const QRegion* clip);
    // Makes the layer's images at the canvas's size, cleared, if it is blank.
    void Clear(Pair& layer) const;
    // Draws the lines of `layer` that meet its damage again, within it.
    void RepairLayer(Pair& layer);
    void Settle(ItemId newest);
    // Holds the box of every line of the map on the canvas, and which layer draws it; returns
    // those lines of each layer (settled, older, newer), in order of making.
    std::array<std::vector<const Item*>, 3> PutBoxes();
    void Compose(const QRegion& region);
    // The shown layers made at the canvas's size (their pixels as they were).
    void MakeShown();
    // The shown layers put together whole if they were left stale while no line was drawn.
    void ShowUpToDate();

    const MapModel& map_;
    const std::size_t generation_;
    ItemId settledUpTo_ = 0;
    ItemId olderUpTo_ = 0;
    // Lines made since the last settling, on the canvas or off it.
    std::size_t made_ = 0;
    QRect canvas_;
    qreal ratio_ = 1;
    QTransform mapToScreen_;
    Pair settled_, older_, newer_;
    QImage halos_, strokes_;
    // The shown layers do not hold what the three put together show: left so while every one
    // was blank, or not made yet.
    bool shownStale_ = true;
    ItemBoxes boxes_;
    // Where the shown layers are to be put together again.
    DamageArea stale_;
};

}  // namespace sis
