// A scan as the map window holds it: at the depth it was read at, with copies that add little,
// and drawn zoomed out from those copies where each part of the scan lies.

#include "sis/app/sheet.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

namespace {

using sis::Sheet;

constexpr int kWidth = 2400, kHeight = 1700;
const QRgb kLeft = qRgb(200, 40, 40), kRight = qRgb(30, 60, 220), kBottom = qRgb(20, 160, 40);

// The left half one colour, the right half another, the bottom quarter a third, in the format given.
QImage Scan(QImage::Format format)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kRight);
    QPainter painter(&image);
    painter.fillRect(0, 0, kWidth / 2, kHeight, kLeft);
    painter.fillRect(0, kHeight * 3 / 4, kWidth, kHeight / 4, kBottom);
    painter.end();
    if (format == QImage::Format_Grayscale8)
        return image.convertToFormat(format);
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, QList<QRgb>{kLeft, kRight, kBottom});
    return image.convertToFormat(format);
}

// A palette of the 256 greys, as grey scans are often stored.
QImage GreyPaletteScan()
{
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys << qRgb(i, i, i);
    QImage indexed(kWidth, kHeight, QImage::Format_Indexed8);
    indexed.setColorTable(greys);
    const QImage grey = Scan(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), indexed.scanLine(y));
    return indexed;
}

const sis::WorldFile kWorld{1, 0, 0, -1, 0.5, -0.5};

TEST(Sheet, KeepsTheScansDepthAndAddsAtMostATwelfth)
{
    const struct {
        const char* name;
        QImage scan;
        QImage::Format kept;
    } rows[] = {
        {"colour", Scan(QImage::Format_RGB32), QImage::Format_RGB32},
        {"grey", Scan(QImage::Format_Grayscale8), QImage::Format_Grayscale8},
        {"palette", Scan(QImage::Format_Indexed8), QImage::Format_Indexed8},
        {"palette of greys", GreyPaletteScan(), QImage::Format_Grayscale8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Sheet sheet(row.scan, kWorld);
        EXPECT_EQ(sheet.Image().format(), row.kept);
        EXPECT_LE(sheet.Bytes(), sheet.Image().sizeInBytes() * 13 / 12);
        EXPECT_GT(sheet.Bytes(), sheet.Image().sizeInBytes()) << "no copies were made";
    }
}

TEST(Sheet, DrawnZoomedOutEachPartShowsWhereItLies)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8}) {
        const Sheet sheet(Scan(format), kWorld);
        // A tenth of the scan's size: drawn from a copy.
        QImage shown(kWidth / 10, kHeight / 10, QImage::Format_RGB32);
        shown.fill(Qt::black);
        QPainter painter(&shown);
        sheet.Draw(painter, QTransform::fromScale(0.1, -0.1), QRectF(shown.rect()));
        painter.end();
        for (const int y : {0, shown.height() / 2}) {
            EXPECT_EQ(shown.pixel(2, y), kLeft) << "format " << format << ", row " << y;
            EXPECT_EQ(shown.pixel(shown.width() - 3, y), kRight) << "format " << format << ", row " << y;
        }
        EXPECT_EQ(shown.pixel(2, shown.height() * 3 / 4 + 2), kBottom) << "format " << format;
        EXPECT_EQ(shown.pixel(shown.width() - 3, shown.height() - 1), kBottom) << "format " << format;
    }
}

}  // namespace
