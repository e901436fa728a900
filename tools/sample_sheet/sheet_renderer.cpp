/*
 * Builds the scan in memory: a tint for each pixel first, then layers of vector drawing, and last
 * the reduction to the indexed palette. Positions pass from sheet fractions or grid metres through
 * the zone projection and the image frame to pixels, so the layers share one mapping. RenderSheet
 * fixes the order of the layers, which matters because the margin fill covers whatever was drawn
 * outside the neatline before it. The layers share a single QPainter, and each sets the pen, brush
 * or font it relies on.
 */
#include "sheet_renderer.h"

#include "contours.h"
#include "sheet_colours.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <functional>

namespace sample {
namespace {

constexpr double kContourInterval = 10;
constexpr int kIndexEvery = 5;
constexpr double kGridStep = 1000;  // the zone's kilometre grid

// Sizes on paper, in millimetres, as the scan shows them.
constexpr double Mm(double millimetres) { return millimetres * kPixelsPerMillimetre; }

// The size is set in pixels rather than points, so the text keeps its millimetres on the scan
// whatever resolution Qt assumes for the image.
QFont Font(double millimetres, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(static_cast<int>(std::lround(Mm(millimetres))));
    font.setBold(bold);
    return font;
}

// The t in [0, 1] where f(t) reaches target, for an f that grows or falls steadily.
double Solve(const std::function<double(double)>& f, double target)
{
    double lo = 0, hi = 1;
    const bool rising = f(1) > f(0);
    // Bisection: each turn keeps the half that holds the target, and `rising` swaps the halves for
    // a falling f. Sixty halvings shrink the interval to about the limit of a double. A target
    // outside the range of f ends up at the nearer end, 0 or 1.
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        ((f(mid) < target) == rising ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// Keeps a QPainter open on the image for its whole life and refers to the sheet, frame and zone
// without copying them, so all four must outlive it.
class Painter {
public:
    Painter(QImage& image, const SampleGeometry& sheet, const ImageFrame& frame, const ZoneProjection& zone)
        : painter_(&image), sheet_(sheet), frame_(frame), zone_(zone)
    {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }

    QPointF Image(GridPoint p) const { return {frame_.Column(p.x), frame_.Row(p.y)}; }
    // Goes through latitude and longitude instead of interpolating between corner pixels, so a
    // point with v = 0 or 1 lies on the curved parallel, as the neatline does.
    QPointF AtFraction(double u, double v) const { return Image(zone_.Forward(LongitudeAt(u), LatitudeAt(v))); }
    QPolygonF Neatline() const
    {
        // The frame starts each edge at its corner and doesn't repeat the first point at the end,
        // so this polygon is open. Its users close it: drawPolygon and fills do so themselves, a
        // clip path through closeSubpath.
        QPolygonF polygon;
        for (const GridPoint& p : sheet_.frame)
            polygon << Image(p);
        return polygon;
    }

    void Contours(const Terrain& terrain)
    {
        // The save and restore pair confines the clip to this layer; without it the margin layers
        // drawn later would be cut off at the neatline.
        painter_.save();
        painter_.setClipPath(NeatlinePath());
        const ContourPieces pieces = TraceContours(terrain, kContourInterval, kIndexEvery);
        painter_.setPen(QPen(kContour, Mm(0.13), Qt::SolidLine, Qt::RoundCap));
        painter_.drawLines(pieces.ordinary.data(), static_cast<int>(pieces.ordinary.size()));
        painter_.setPen(QPen(kIndexContour, Mm(0.25), Qt::SolidLine, Qt::RoundCap));
        painter_.drawLines(pieces.index.data(), static_cast<int>(pieces.index.size()));
        painter_.restore();
    }

    void Rivers()
    {
        painter_.save();
        painter_.setClipPath(NeatlinePath());
        for (const Segment& segment : sheet_.segments) {
            QPainterPath path(Image(segment.path.front().at));
            for (const Vertex& v : segment.path)
                path.lineTo(Image(v.at));
            // The width grows by 0.15 mm with each order: 0.2 mm for order 1, 0.35 mm for 2 and
            // 0.5 mm for 3.
            painter_.strokePath(path, QPen(kWater, Mm(0.2 + 0.15 * (segment.order - 1)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        painter_.restore();
    }

    // A dot and the elevation, as a map prints a spot height, set inside the sheet.
    void SpotHeights()
    {
        const QFont font = Font(3);
        painter_.setFont(font);
        const QFontMetricsF metrics(font);
        const QPointF centre = AtFraction(0.5, 0.5);
        for (const EndPoint& e : sheet_.endPoints) {
            const QPointF at = Image(e.at);
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(kInk);
            painter_.drawEllipse(at, Mm(0.4), Mm(0.4));
            const QString text = QString::number(e.elevation, 'f', 0);
            const QPointF towardsInside = centre - at;
            // The label goes on the side of the dot that faces the sheet's centre, so points on an
            // edge keep their figures inside the neatline. To the left it must be moved back by
            // its own width, because text is placed by its left end; below the dot it needs the
            // ascent, because y is the baseline.
            const QPointF offset(towardsInside.x() >= 0 ? Mm(1) : -Mm(1) - metrics.horizontalAdvance(text),
                                 towardsInside.y() >= 0 ? metrics.ascent() + Mm(0.6) : -Mm(1));
            Halo(at + offset, text);
        }
    }

    void Margins()
    {
        QPainterPath outside;
        outside.addRect(QRectF(0, 0, frame_.width, frame_.height));
        outside.addPolygon(Neatline());
        // With the odd-even rule, the area between the image border and the neatline is enclosed
        // once and filled, while the sheet is enclosed twice and left alone. The fill also trims
        // the dots of end points that lie on an edge, and the neatline is drawn after it so that
        // its full width shows.
        outside.setFillRule(Qt::OddEvenFill);
        painter_.fillPath(outside, kPaper);
        painter_.setPen(QPen(kInk, Mm(0.3), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolygon(Neatline());
    }

    // Inward ticks at every minute of latitude and longitude, with the minutes beside them.
    void Graticule()
    {
        const QFont font = Font(2.6);
        painter_.setFont(font);
        painter_.setPen(QPen(kInk, Mm(0.2)));
        constexpr double kTick = Mm(2.2);
        const double lonMinutes = (kSheet.east - kSheet.west) * 60, latMinutes = (kSheet.north - kSheet.south) * 60;
        // The sheet is 7.5 minutes wide, so k runs from 1 to 7 and the last tick stands half a
        // minute short of the right edge.
        for (int k = 1; k < lonMinutes; ++k) {
            const double u = k / lonMinutes;
            // Rounding absorbs the floating-point error of the degrees, and the remainder drops
            // the whole degrees: 139°46′ is 8386 minutes, which leaves 46.
            const QString label = QStringLiteral("%1′").arg(std::lround(LongitudeAt(u) * 60) % 60, 2, 10, QChar('0'));
            for (const double v : {0.0, 1.0}) {
                const QPointF at = AtFraction(u, v);
                // Image y grows downwards, so a tick into the sheet from the lower edge has a
                // negative y.
                const QPointF in(0, v == 0 ? -kTick : kTick);
                painter_.drawLine(at, at + in);
                painter_.drawText(at + in + QPointF(-Mm(1.4), v == 0 ? -Mm(0.6) : Mm(2.6)), label);
            }
        }
        for (int k = 1; k < latMinutes; ++k) {
            const double v = k / latMinutes;
            const QString label = QStringLiteral("%1′").arg(std::lround(LatitudeAt(v) * 60) % 60, 2, 10, QChar('0'));
            for (const double u : {0.0, 1.0}) {
                const QPointF at = AtFraction(u, v);
                const QPointF in(u == 0 ? kTick : -kTick, 0);
                painter_.drawLine(at, at + in);
                painter_.drawText(at + in + QPointF(u == 0 ? Mm(0.6) : -Mm(4.4), Mm(0.9)), label);
            }
        }
    }

    // Outward ticks where the zone's kilometre lines meet the neatline, labelled in km.
    void GridTicks()
    {
        const QFont font = Font(2.4);
        painter_.setFont(font);
        const QFontMetricsF metrics(font);
        painter_.setPen(QPen(kInk, Mm(0.2)));
        constexpr double kTick = Mm(3);
        const auto km = [](double metres) { return QStringLiteral("%1 km").arg(metres / 1000, 0, 'f', 0); };
        for (const double v : {0.0, 1.0}) {
            const auto x = [&](double u) { return zone_.Forward(LongitudeAt(u), LatitudeAt(v)).x; };
            // Starts at the first whole kilometre at or after the left corner; ceil also works for
            // negative grid values, -8300 giving -8000. The loop relies on x growing with u.
            for (double gx = std::ceil(x(0) / kGridStep) * kGridStep; gx < x(1); gx += kGridStep) {
                // Grid x isn't exactly linear in u along a parallel, so the crossing is found by
                // inverting the projection numerically.
                const QPointF at = AtFraction(Solve(x, gx), v);
                const QPointF out(0, v == 0 ? kTick : -kTick);
                painter_.drawLine(at, at + out);
                const QString text = km(gx);
                painter_.drawText(at + out + QPointF(-metrics.horizontalAdvance(text) / 2, v == 0 ? metrics.ascent() + Mm(0.2) : -Mm(0.6)), text);
            }
        }
        for (const double u : {0.0, 1.0}) {
            const auto y = [&](double v) { return zone_.Forward(LongitudeAt(u), LatitudeAt(v)).y; };
            for (double gy = std::ceil(y(0) / kGridStep) * kGridStep; gy < y(1); gy += kGridStep) {
                const QPointF at = AtFraction(u, Solve(y, gy));
                const QPointF out(u == 0 ? -kTick : kTick, 0);
                painter_.drawLine(at, at + out);
                const QString text = km(gy);
                painter_.drawText(at + out + QPointF(u == 0 ? -metrics.horizontalAdvance(text) - Mm(0.6) : Mm(0.6), metrics.ascent() / 2 - Mm(0.2)), text);
            }
        }
    }

    // Latitude over longitude, in the margin diagonally off each corner.
    void CornerLabels()
    {
        const QFont font = Font(3, true);
        painter_.setFont(font);
        painter_.setPen(kInk);
        const QFontMetricsF metrics(font);
        const double gap = Mm(1.2), lineHeight = metrics.lineSpacing();
        for (const Corner& c : sheet_.corners) {
            const QPointF at = Image(c.at);
            // The side is read from the corner names that DesignSheet assigns, so changing those
            // names would move the labels.
            const bool left = c.name.ends_with("left"), lower = c.name.starts_with("lower");
            const QString lines[2] = {DegreesMinutes(c.latitude, QChar('N')), DegreesMinutes(c.longitude, QChar('E'))};
            // The baseline is that of the upper of two lines. Above the sheet it is raised by a
            // line and a descent, so that the second line ends one gap short of the corner.
            const double firstBaseline = lower ? at.y() + gap + metrics.ascent() : at.y() - gap - lineHeight - metrics.descent();
            for (int i = 0; i < 2; ++i) {
                const double x = left ? at.x() - gap - metrics.horizontalAdvance(lines[i]) : at.x() + gap;
                painter_.drawText(QPointF(x, firstBaseline + i * lineHeight), lines[i]);
            }
        }
    }

    void Title()
    {
        // Corners run counter-clockwise from the lower left, so 3 is the upper left and 2 the
        // upper right.
        const QPointF upperLeft = Image(sheet_.corners[3].at), upperRight = Image(sheet_.corners[2].at);
        const double middle = (upperLeft.x() + upperRight.x()) / 2;
        const QFont title = Font(8.8, true);
        const QFont note = Font(3.4);
        painter_.setPen(kInk);
        painter_.setFont(title);
        const QString name = QStringLiteral("見本図幅　SORVANTA SAMPLE SHEET");
        painter_.drawText(QPointF(middle - QFontMetricsF(title).horizontalAdvance(name) / 2, Mm(15)), name);
        painter_.setFont(note);
        const QString line = QStringLiteral("1:25,000　　平面直角座標系 第IX系 (JGD2011, EPSG:6677)　　等高線間隔 10 m");
        painter_.drawText(QPointF(middle - QFontMetricsF(note).horizontalAdvance(line) / 2, Mm(22.5)), line);
        const QString made = QStringLiteral("A synthetic sheet drawn by make-sample-sheet: no real place is shown.");
        painter_.setFont(Font(2.4));
        painter_.drawText(QPointF(Image(sheet_.corners[0].at).x(), frame_.height - Mm(3)), made);
    }

private:
    QPainterPath NeatlinePath() const
    {
        QPainterPath path;
        path.addPolygon(Neatline());
        path.closeSubpath();
        return path;
    }

    static QString DegreesMinutes(double degrees, QChar hemisphere)
    {
        // Counting in half minutes keeps the arithmetic in integers: 139.875° gives 16785, an odd
        // number, so 8392 whole minutes and 30″, printed as 139°52′30″. Anything finer than 30″ is
        // rounded away.
        const long minutes = std::lround(degrees * 60 * 2);  // half minutes: 7'30"
        const long whole = minutes / 2;
        const QString seconds = minutes % 2 ? QStringLiteral("30″") : QStringLiteral("00″");
        return QStringLiteral("%1°%2′%3%4").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0')).arg(seconds).arg(hemisphere);
    }

    void Halo(QPointF at, const QString& text)
    {
        QPainterPath path;
        path.addText(at, painter_.font(), text);
        // The stroke is centred on the outline, so half of its 0.5 mm shows around the letters.
        // The ink must be filled second, or the halo would eat into the strokes of the glyphs.
        painter_.strokePath(path, QPen(kHalo, Mm(0.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.fillPath(path, kInk);
    }

    QPainter painter_;
    const SampleGeometry& sheet_;
    const ImageFrame& frame_;
    const ZoneProjection& zone_;
};

}  // namespace

QImage RenderSheet(const SampleGeometry& sheet, const ImageFrame& frame, const Terrain& terrain, const ZoneProjection& zone)
{
    QImage image(frame.width, frame.height, QImage::Format_RGB32);
    for (int row = 0; row < frame.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        // Tints are sampled at pixel centres, hence the 0.5. The margins are tinted too and
        // painted over later by Margins.
        for (int column = 0; column < frame.width; ++column)
            line[column] = TintFor(terrain.At(column + 0.5, row + 0.5));
    }
    Painter painter(image, sheet, frame, zone);
    painter.Contours(terrain);
    painter.Rivers();
    painter.SpotHeights();
    // Must follow the layers that can spill over the neatline and come before the ticks, labels
    // and title, which it would otherwise paint over.
    painter.Margins();
    painter.Graticule();
    painter.GridTicks();
    painter.CornerLabels();
    painter.Title();
    // The reduction comes last because QPainter can't draw on an indexed image.
    return ToSheetPalette(image);
}

}  // namespace sample
