#pragma once
// What tracing shows over the map: the course a click would trace, dashed, and the frame's
// corners the user clicked, each with its number.

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <utility>
#include <vector>

namespace sis {

using NumberedPlaces = std::vector<std::pair<QPointF, int>>;

void PaintTracing(QPainter& painter, const QTransform& mapToScreen, const std::vector<QPointF>& preview,
                  const NumberedPlaces& corners);
// The pixels PaintTracing may change.
QRect TracingScreenBounds(const QTransform& mapToScreen, const std::vector<QPointF>& preview, const NumberedPlaces& corners);

}  // namespace sis
