#pragma once
// How the engine's items look on the map: colours that stand out from a scan's blues, browns
// and greens, each with a white halo so they read on dark ground too. Sizes are in screen
// pixels except a circle's radius, which is in map units.

#include "sis/engine/map_types.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <vector>

namespace sis {

inline const QColor kLineColour(230, 0, 30);
inline const QColor kEndPointColour(200, 0, 190);

// Draws the items in the order given (the order they were made in). Drawn over a part of the
// canvas with the items that touch it, the part comes out as drawing every item would make it.
void PaintItems(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& items);
// The pixels PaintItems may change for the item, halo and smoothing included.
QRect ItemScreenBounds(const Item& item, const QTransform& mapToScreen);

// The mark of the point item a click would take, with the word 'Point' beside it.
void PaintSnapMark(QPainter& painter, QPointF screen, const QFont& font);
// Where PaintSnapMark draws, for repainting only that much.
QRect SnapMarkBounds(QPointF screen, const QFont& font);

}  // namespace sis
