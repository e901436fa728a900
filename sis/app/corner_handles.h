#pragma once
// Marks the user places and drags on the map: the corners of a scan being placed. Each is a
// ring with a cross at its exact place and its label beside it.

#include <QPointF>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace sis {

struct CornerHandle {
    QPointF map;
    QString label;
};

// How near, in screen pixels, a press takes hold of a handle.
inline constexpr double kHandleReach = 10;

void PaintCornerHandles(QPainter& painter, const QTransform& mapToScreen, const std::vector<CornerHandle>& handles);
// The handle within reach of the screen position, the nearest; nullopt when none is.
std::optional<int> CornerHandleAt(const QTransform& mapToScreen, const std::vector<CornerHandle>& handles, QPointF screen);

}  // namespace sis
