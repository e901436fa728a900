/*
 * Draws a dataset's review over the map and tells which findings lie under a point of the screen.
 * Positions are held in map coordinates and go through `mapToScreen` one by one before drawing, so
 * pen widths and mark sizes do not grow with the zoom. What is painted later covers what came
 * before: frame, segments, end points, then rings. FindingsAt repeats the placing of the rings, so
 * it must be given the transform last painted with.
 */
#include "sis/app/review_painter.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace sis {
namespace {

const QColor kFrameColour(120, 0, 160);
const QColor kInsideColour(0, 140, 70);
const QColor kEdgeColour(0, 110, 180);
const QColor kCornerColour(120, 0, 160);
constexpr double kMarkRadius = 5;
constexpr double kFindingRadius = 11;

QPointF OnScreen(const QTransform& mapToScreen, const MapPoint& at) { return mapToScreen.map(QPointF(at.x, at.y)); }

void PaintEndPoint(QPainter& painter, QPointF at, const review::EndPointMark& point)
{
    painter.setPen(QPen(Qt::white, 1.5));
    const double r = kMarkRadius;
    if (point.locationCode == 0) {
        painter.setBrush(kInsideColour);
        painter.drawEllipse(at, r, r);
    } else if (point.locationCode <= 4) {
        painter.setBrush(kEdgeColour);
        painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
    } else {
        painter.setBrush(kCornerColour);
        // Half the diagonal: 5 * 1.4 = 7 gives an area of 98, close to the square's 10 * 10, so
        // neither mark looks heavier.
        const double d = r * 1.4;
        painter.drawPolygon(QPolygonF({at + QPointF(0, -d), at + QPointF(d, 0), at + QPointF(0, d), at + QPointF(-d, 0)}));
    }
    const QString label = QString::number(point.number);
    const QPointF textAt = at + QPointF(r + 3, -r - 1);
    QPainterPath text;
    // As a path the number can be stroked in white first; the black text then goes on the same
    // baseline, leaving a halo.
    text.addText(textAt, painter.font(), label);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawPath(text);
    painter.setPen(Qt::black);
    painter.drawText(textAt, label);
}

}  // namespace

void PaintReview(QPainter& painter, const QTransform& mapToScreen, const review::DatasetReview& review)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QPolygonF frame;
    for (const MapPoint& corner : review.corners)
        frame << OnScreen(mapToScreen, corner);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrameColour, 1.5, Qt::DashLine));
    painter.drawPolygon(frame);

    for (const review::SegmentCourse& segment : review.segments) {
        QPolygonF course;
        course.reserve(static_cast<qsizetype>(segment.points.size()));
        for (const MapPoint& point : segment.points)
            course << OnScreen(mapToScreen, point);
        // An order below 1 counts as 1: order 1 is 3 pixels wide, order 3 is 6. The white line
        // under it shows 1.5 pixels on either side.
        const double width = 1.5 + 1.5 * std::max(segment.strahler, 1);
        painter.setPen(QPen(QColor(255, 255, 255, 200), width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(course);
        painter.setPen(QPen(kReviewSegmentColour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(course);
    }

    for (const review::EndPointMark& point : review.endPoints)
        PaintEndPoint(painter, OnScreen(mapToScreen, point.at), point);

    painter.setBrush(Qt::NoBrush);
    for (const review::FindingPlace& place : review.places) {
        // `place.findings` holds indices into `review.findings`, the most severe first, and must
        // not be empty here.
        const dataset::Finding& worst = review.findings[place.findings.front()].finding;
        const QColor colour = worst.severity == dataset::Severity::Error ? kReviewErrorColour : kReviewWarningColour;
        const QPointF at = OnScreen(mapToScreen, place.at);
        painter.setPen(QPen(Qt::white, 5));
        painter.drawEllipse(at, kFindingRadius, kFindingRadius);
        painter.setPen(QPen(colour, 2.5));
        painter.drawEllipse(at, kFindingRadius, kFindingRadius);
    }
    painter.restore();
}

std::vector<std::size_t> FindingsAt(const review::DatasetReview& review, const QTransform& mapToScreen, QPointF screen)
{
    const review::FindingPlace* nearest = nullptr;
    // Reaches 13 pixels from the centre, to take in the ring's stroke.
    double best = kFindingRadius + 2;
    for (const review::FindingPlace& place : review.places) {
        const QPointF d = OnScreen(mapToScreen, place.at) - screen;
        const double distance = std::hypot(d.x(), d.y());
        // With equal distances the later place wins, which is the one painted on top.
        if (distance <= best) {
            best = distance;
            nearest = &place;
        }
    }
    return nearest ? nearest->findings : std::vector<std::size_t>{};
}

}  // namespace sis
