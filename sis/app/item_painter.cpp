/*
 * Paints the items, their numbers and the snap mark, and works out which pixels each painting may
 * change. The bounds are built from the same constants as the painting, so a width or offset
 * changed in one must reach the other, or repainting leaves scraps behind. ItemScreenBounds goes
 * from an item to its pixels; MapBoxPainting goes back from pixels to the map and must allow for
 * at least as much reach, a circle's radius aside. LineLayers uses the second to pick lines from
 * the map and the first to box each one.
 */
#include "sis/app/item_painter.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sis {
namespace {

const QColor kHalo(255, 255, 255, kHaloAlpha);
constexpr double kLineWidth = 2.5;
constexpr double kCircleWidth = 2;
constexpr double kHaloWidening = 2.5;
constexpr double kPointRadius = 4.5;
constexpr double kPointPenWidth = 1.5;
// A pixel either side for the smoothing.
constexpr double kSmoothing = 1;
constexpr double kSnapRingRadius = 9;
constexpr QPointF kLabelOffset(12, -12);
constexpr int kLabelPadding = 3;
// A mark's number: up to three digits above and to the right of it.
constexpr QPointF kNumberOffset(6, -20);
constexpr QSizeF kNumberSize(30, 16);
constexpr int kNumberPixelSize = 12;

void StrokeWithHalo(QPainter& painter, const QPainterPath& path, const QColor& colour, double width)
{
    // The halo is 2.5 wider than the line, so 1.25 pixels of it show on either side once the
    // colour is over it.
    painter.strokePath(path, QPen(kHalo, width + kHaloWidening, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Shared by PaintSnapMark and SnapMarkBounds, so that the label drawn and the area repainted
// agree. The offset leads to the text's bottom left corner: for a mark at (100, 100) and a text of
// 30 by 12, the text box starts at (112, 76), and the padding makes it 36 by 18 from (109, 73).
QRectF LabelRect(QPointF screen, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect text = metrics.boundingRect(QStringLiteral("Point"));
    return QRectF(screen + kLabelOffset - QPointF(0, text.height()), QSizeF(text.width(), text.height()))
        .adjusted(-kLabelPadding, -kLabelPadding, kLabelPadding, kLabelPadding);
}

}  // namespace

namespace {

// One stroke per line: a single path of many lines costs Qt's stroker far more than the
// lines one by one (seconds for 32,000 legs against a tenth of one).
void StrokeLines(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& lines,
                 const QColor& colour, double width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const Item* item : lines) {
        // A line of fewer than two vertices has no leg to stroke.
        if (item->kind != ItemKind::Line || item->vertices.size() < 2)
            continue;
        QPainterPath path(mapToScreen.map(QPointF(item->vertices[0].x, item->vertices[0].y)));
        for (std::size_t i = 1; i < item->vertices.size(); ++i)
            path.lineTo(mapToScreen.map(QPointF(item->vertices[i].x, item->vertices[i].y)));
        painter.strokePath(path, pen);
    }
    painter.restore();
}

}  // namespace

void PaintLineHalos(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& lines)
{
    // Opaque white and not kHalo: a halo already translucent would be thinned again by the layer's
    // opacity, and would grow denser wherever two lines cross.
    StrokeLines(painter, mapToScreen, lines, Qt::white, kLineWidth + kHaloWidening);
}

void PaintLineStrokes(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& lines)
{
    StrokeLines(painter, mapToScreen, lines, kLineColour, kLineWidth);
}

void PaintMarkNumber(QPainter& painter, QPointF screen, int number)
{
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kNumberPixelSize);
    font.setBold(true);
    painter.setFont(font);
    const QRectF box(screen + kNumberOffset, kNumberSize);
    const QString text = QString::number(number);
    QPainterPath path;
    // The text's y is its baseline, kept 3 pixels above the bottom of the box. For a mark at (100,
    // 100) the box runs from (106, 80) to (136, 96) and the digits start at (107, 93).
    path.addText(box.left() + 1, box.bottom() - 3, font, text);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(kHalo, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::black);
    painter.restore();
}

// The 2 pixels more on each side take in the halo, which reaches 1.5 beyond the digits, and its
// smoothing.
QRect MarkNumberBounds(QPointF screen) { return QRectF(screen + kNumberOffset, kNumberSize).toAlignedRect().adjusted(-2, -2, 2, 2); }

void PaintMarks(QPainter& painter, const QTransform& mapToScreen, const std::vector<const Item*>& marks,
                const MapModel* numbering)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The horizontal scale stands for both axes, so a circle comes out right only under a
    // transform that scales evenly and does not turn the map. ItemScreenBounds takes the same
    // measure.
    const double pixelsPerUnit = std::abs(mapToScreen.m11());
    for (const Item* item : marks) {
        // Every mark passed in needs a vertex: its first one is the centre.
        const QPointF at = mapToScreen.map(QPointF(item->vertices[0].x, item->vertices[0].y));
        if (item->kind == ItemKind::Circle) {
            QPainterPath path;
            const double r = item->radius * pixelsPerUnit;
            path.addEllipse(at, r, r);
            StrokeWithHalo(painter, path, kEndPointColour, kCircleWidth);
        } else if (item->kind == ItemKind::Point) {
            painter.setPen(QPen(Qt::white, kPointPenWidth));
            painter.setBrush(kEndPointColour);
            painter.drawEllipse(at, kPointRadius, kPointRadius);
            // A number of 0 draws nothing, which is also the result when no numbering is given.
            if (const int number = numbering ? numbering->PointNumber(item->id) : 0)
                PaintMarkNumber(painter, at, number);
        }
    }
    painter.restore();
}

QRect ItemScreenBounds(const Item& item, const QTransform& mapToScreen)
{
    if (item.vertices.empty())
        return {};
    double minX = item.vertices[0].x, maxX = minX, minY = item.vertices[0].y, maxY = minY;
    for (const MapPoint& p : item.vertices) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // mapRect gives a box of positive size even where the transform turns y over. A single vertex
    // gives a box of no size, which the reach below widens into a real one.
    const QRectF box = mapToScreen.mapRect(QRectF(QPointF(minX, minY), QPointF(maxX, maxY)));
    double reach = kSmoothing;
    // Half the widest stroke lies outside the path. A line reaches 1 + 2.5 = 3.5 pixels, a point 1
    // + 4.5 + 0.75 = 6.25, and a circle of radius 10 at 2 pixels a unit 1 + 20 + 2.25 = 23.25.
    switch (item.kind) {
    case ItemKind::Line: reach += (kLineWidth + kHaloWidening) / 2; break;
    case ItemKind::Circle: reach += item.radius * std::abs(mapToScreen.m11()) + (kCircleWidth + kHaloWidening) / 2; break;
    case ItemKind::Point: reach += kPointRadius + kPointPenWidth / 2; break;
    }
    const QRect bounds = box.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    // The number's place is included whether or not one is drawn, since nothing here tells if the
    // points are numbered.
    return item.kind == ItemKind::Point ? bounds | MarkNumberBounds(box.center()) : bounds;
}

MapBox MapBoxPainting(const QRect& area, const QTransform& mapToScreen)
{
    // A pixel more for ItemScreenBounds's rounding outwards and one for the transform's.
    constexpr double kMostReach = kSmoothing +
                                  std::max({(kLineWidth + kHaloWidening) / 2, (kCircleWidth + kHaloWidening) / 2,
                                            kPointRadius + kPointPenWidth / 2, kNumberOffset.x() + kNumberSize.width(),
                                            -kNumberOffset.y()}) +
                                  2;
    // The number's right edge reaches furthest, 6 + 30 = 36 pixels, so kMostReach is 1 + 36 + 2 =
    // 39. The transform must have an inverse. The box mapped back has its smaller y as top, so the
    // lowest x and y come first in the result.
    const QRectF map =
        mapToScreen.inverted().mapRect(QRectF(area).adjusted(-kMostReach, -kMostReach, kMostReach, kMostReach));
    return {map.left(), map.top(), map.right(), map.bottom()};
}

void PaintSnapMark(QPainter& painter, QPointF screen, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kHalo, 4));
    painter.drawEllipse(screen, kSnapRingRadius, kSnapRingRadius);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawEllipse(screen, kSnapRingRadius, kSnapRingRadius);

    const QRectF label = LabelRect(screen, font);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 225));
    painter.drawRect(label);
    painter.setFont(font);
    painter.drawText(label, Qt::AlignCenter, QStringLiteral("Point"));
    painter.restore();
}

QRect SnapMarkBounds(QPointF screen, const QFont& font)
{
    // The ring's halo, 4 wide, reaches 9 + 2 = 11 pixels from the centre; the box allows 12, a
    // square of 24.
    const QRectF ring(screen - QPointF(kSnapRingRadius + 3, kSnapRingRadius + 3),
                      QSizeF(2 * kSnapRingRadius + 6, 2 * kSnapRingRadius + 6));
    return (ring | LabelRect(screen, font)).toAlignedRect().adjusted(-2, -2, 2, 2);
}

}  // namespace sis
