/*
 * Draws the marks of corners being placed and finds the one a press takes hold of. Both functions
 * carry each mark's map position through the caller's mapToScreen, so a mark keeps its size in
 * pixels at every zoom and a press is measured in those same pixels. The number CornerHandleAt
 * returns is an index into the vector it was given, so it holds only while that vector keeps its
 * order.
 */
#include "sis/app/corner_handles.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace sis {
namespace {

const QColor kHandle(220, 0, 120);
constexpr double kRingRadius = 7;

}  // namespace

void PaintCornerHandles(QPainter& painter, const QTransform& mapToScreen, const std::vector<CornerHandle>& handles)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const CornerHandle& handle : handles) {
        const QPointF at = mapToScreen.map(handle.map);
        // A white line under the coloured one, so that the mark shows on any scan.
        for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3.0}, std::pair{kHandle, 1.5}}) {
            painter.setPen(QPen(colour, width));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, kRingRadius, kRingRadius);
            painter.drawLine(at - QPointF(kRingRadius + 4, 0), at + QPointF(kRingRadius + 4, 0));
            painter.drawLine(at - QPointF(0, kRingRadius + 4), at + QPointF(0, kRingRadius + 4));
        }
        const QPointF text = at + QPointF(kRingRadius + 6, -kRingRadius - 2);
        // Half of this 3 pixel stroke falls outside the letters, and the fill painted after it
        // covers the inner half, which leaves a white rim of 1.5 pixels.
        painter.setPen(QPen(Qt::white, 3));
        QPainterPath outline;
        outline.addText(text, painter.font(), handle.label);
        painter.drawPath(outline);
        painter.fillPath(outline, kHandle);
    }
    painter.restore();
}

std::optional<int> CornerHandleAt(const QTransform& mapToScreen, const std::vector<CornerHandle>& handles, QPointF screen)
{
    std::optional<int> nearest;
    double best = kHandleReach;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const QPointF d = mapToScreen.map(handles[i].map) - screen;
        const double distance = std::hypot(d.x(), d.y());
        // A press exactly kHandleReach away still counts, and of two handles equally near the
        // later wins, which is the one painted on top.
        if (distance <= best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

}  // namespace sis
