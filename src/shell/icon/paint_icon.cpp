// Paints the program's icon at build time: a river network on a map sheet, its end points marked
// as the wizard marks them in the GIS, with a point and a circle.
//
// Usage: paint_icon <output.png> [side in pixels, 256 unless given]

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>

namespace {

// The side of the grid on which the whole picture is laid out; main scales it to the size asked
// for.
constexpr int kSide = 256;

void PaintSheet(QPainter& painter)
{
    const QRectF sheet(16, 16, kSide - 32, kSide - 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(244, 241, 225));
    painter.drawRoundedRect(sheet, 14, 14);
    painter.setPen(QPen(QColor(206, 198, 170), 2));
    for (int i = 1; i < 4; ++i) {
        // The sheet is 256 - 32 = 224 wide, so the lines fall at 72, 128 and 184. One value serves
        // x and y because the sheet is square and its left equals its top.
        const double at = sheet.left() + sheet.width() * i / 4;
        painter.drawLine(QPointF(at, sheet.top() + 6), QPointF(at, sheet.bottom() - 6));
        painter.drawLine(QPointF(sheet.left() + 6, at), QPointF(sheet.right() - 6, at));
    }
    // The border is drawn last, over the fill and grid. The empty brush also matters later:
    // PaintChannel sets no brush, and drawPath would fill its curves with whatever one was left.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(90, 84, 64), 6));
    painter.drawRoundedRect(sheet, 14, 14);
}

void PaintChannel(QPainter& painter, const QPainterPath& path, double width)
{
    painter.setPen(QPen(QColor(31, 95, 191), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

void PaintEndPoint(QPainter& painter, QPointF at)
{
    // The pen, 4 wide, makes a ring from radius 9 to 13, clear of the dot, which ends at 4.5.
    painter.setPen(QPen(QColor(200, 40, 40), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 11, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(at, 4.5, 4.5);
}

void PaintNetwork(QPainter& painter)
{
    const QPointF source(58, 52), confluence(128, 132), mouth(206, 212);
    const QPointF westSource(44, 170), eastSource(214, 62), eastJoin(160, 166);

    QPainterPath trunk(source);
    trunk.cubicTo(96, 70, 86, 116, confluence.x(), confluence.y());
    trunk.cubicTo(150, 144, 150, 170, eastJoin.x(), eastJoin.y());
    trunk.cubicTo(172, 186, 186, 196, mouth.x(), mouth.y());
    PaintChannel(painter, trunk, 12);

    QPainterPath west(westSource);
    west.cubicTo(80, 160, 96, 146, confluence.x(), confluence.y());
    PaintChannel(painter, west, 7);

    QPainterPath east(eastSource);
    east.cubicTo(190, 100, 200, 130, eastJoin.x(), eastJoin.y());
    PaintChannel(painter, east, 7);

    // Marks come after the channels so that they lie on top.
    for (const QPointF at : {source, westSource, eastSource, confluence, eastJoin, mouth})
        PaintEndPoint(painter, at);
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text with no leading number, which the next check refuses.
    const int side = argc == 3 ? std::atoi(argv[2]) : kSide;
    if (argc < 2 || argc > 3 || side <= 0) {
        std::fputs("usage: paint_icon <output.png> [side]\n", stderr);
        return 2;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block destroys the painter, and so ends its work on the image, before the image is
        // saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // At side 64 the scale is 0.25, so the sheet's margin of 16 becomes 4 pixels.
        painter.scale(double(side) / kSide, double(side) / kSide);
        PaintSheet(painter);
        PaintNetwork(painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "paint_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
