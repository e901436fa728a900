/*
 * Paints the tracing overlay in two layers, the dashed preview and then the numbered corner
 * squares, and works out the screen rectangle they cover. Both functions map points to the screen
 * first, so pen widths and square sizes stay the same at every zoom. They share the size
 * constants, so a change to what is drawn must be matched in the bounds.
 */
#include "sis/app/tracing_painter.h"

#include "sis/app/item_painter.h"

#include <QPolygonF>

namespace sis {
namespace {

const QColor kPreviewColour(0, 90, 255);
constexpr double kPreviewWidth = 2;
constexpr double kCornerHalf = 6;
// The halo and the smoothing beyond a stroke.
constexpr int kReach = 4;

QPolygonF OnScreen(const QTransform& mapToScreen, const std::vector<QPointF>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const QPointF& p : points)
        polygon << mapToScreen.map(p);
    return polygon;
}

}  // namespace

void PaintTracing(QPainter& painter, const QTransform& mapToScreen, const std::vector<QPointF>& preview,
                  const NumberedPlaces& corners)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // One point makes no line; the bounds leave such a preview out by the same test.
    if (preview.size() >= 2) {
        const QPolygonF line = OnScreen(mapToScreen, preview);
        // The pale, wider line goes down first and unbroken, so that it shows through the gaps of
        // the dashes above it.
        painter.setPen(QPen(QColor(255, 255, 255, 200), kPreviewWidth + 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
        // Round caps would lengthen each dash into its gaps.
        painter.setPen(QPen(kPreviewColour, kPreviewWidth, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    }
    for (const auto& [at, number] : corners) {
        const QPointF screen = mapToScreen.map(at);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(Qt::NoBrush);
        const QRectF square(screen - QPointF(kCornerHalf, kCornerHalf), QSizeF(2 * kCornerHalf, 2 * kCornerHalf));
        painter.drawRect(square);
        painter.setPen(QPen(kEndPointColour, 1.5));
        painter.drawRect(square);
        PaintMarkNumber(painter, screen, number);
    }
    painter.restore();
}

QRect TracingScreenBounds(const QTransform& mapToScreen, const std::vector<QPointF>& preview, const NumberedPlaces& corners)
{
    // A null rectangle adds nothing to a union, so with no line and no corners the result stays
    // null.
    QRect bounds;
    if (preview.size() >= 2)
        bounds = OnScreen(mapToScreen, preview).boundingRect().toAlignedRect().adjusted(-kReach, -kReach, kReach, kReach);
    for (const auto& corner : corners) {
        const QPointF screen = mapToScreen.map(corner.first);
        // 6 + 4 = 10 pixels each way from the corner, a 20 pixel square around the 12 pixel one
        // drawn.
        const QRectF square(screen - QPointF(kCornerHalf + kReach, kCornerHalf + kReach),
                            QSizeF(2 * (kCornerHalf + kReach), 2 * (kCornerHalf + kReach)));
        bounds |= square.toAlignedRect() | MarkNumberBounds(screen);
    }
    return bounds;
}

}  // namespace sis
