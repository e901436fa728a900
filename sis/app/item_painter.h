#pragma once
// How the engine's items look on the map: colours that stand out from a scan's blues, browns
// and greens, each with a white halo so they read on dark ground too. Sizes are in screen
// pixels except a circle's radius, which is in map units.

#include "sis/engine/map_model.h"
#include "sis/engine/map_types.h"
#include "sis/engine/place_index.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <vector>

namespace sis {

inline const QColor kLineColour(230, 0, 30);
inline const QColor kEndPointColour(200, 0, 190);

// Lines go under the marks (points and circles), so that the end point marks stay on top of
// the legs that meet them, and every line's halo under every line, so that no leg's halo cuts
// into another: the canvas keeps the lines' halos, drawn opaque, in one layer and their strokes
// in another, and shows the halo layer at kHaloOpacity, the strokes over it, the marks over both.
inline constexpr int kHaloAlpha = 210;
inline constexpr double kHaloOpacity = kHaloAlpha / 255.0;
void PaintLineHalos(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& lines);
void PaintLineStrokes(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& lines);
// Circles and points, in the order given; with `numbering`, each point with its number beside it.
void PaintMarks(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& marks,
                const MapModel* numbering = nullptr);
// A number beside a mark at that place of the screen, and where it is drawn.
void PaintMarkNumber(QPainter& painter, QPointF screen, int number);
QRect MarkNumberBounds(QPointF screen);
// The pixels painting the item may change, halo and smoothing included.
QRect ItemScreenBounds(const Item& item, const QTransform& mapToScreen);
// The part of the map that holds the box of every item whose ItemScreenBounds meets `area`:
// the area widened by the most an item's pixels reach beyond its vertices (a circle's radius
// aside, which the map's index holds in its box).
MapBox MapBoxPainting(const QRect& area, const QTransform& mapToScreen);

// The mark of the point item a click would take, with the word 'Point' beside it.
void PaintSnapMark(QPainter& painter, QPointF screen, const QFont& font);
// Where PaintSnapMark draws, for repainting only that much.
QRect SnapMarkBounds(QPointF screen, const QFont& font);

}  // namespace sis
