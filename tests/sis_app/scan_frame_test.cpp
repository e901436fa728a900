// The sheet's neat line found on the sample scan, as it is and turned on the scanner's glass.

#include "sample_truth.h"
#include "sis/app/scan_frame.h"
#include "sis/app/sheet.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

TEST(ScanFrameTest, TheSampleSheetsFrameIsFoundAtItsCornersStraightAndTurned)
{
    QString error;
    const auto sheet = sis::Sheet::Open(sis_test::SamplePath("sample-sheet.png"), error);
    ASSERT_TRUE(sheet) << error.toStdString();
    const QJsonArray truth = sis_test::SampleTruth()[QStringLiteral("corners")].toArray();
    // SampleTruth gives an empty object when its file cannot be read; stopping here keeps the
    // loops from indexing corners that are not there. The corners must stand in the same order as
    // those of the frame, as they are compared by index.
    ASSERT_EQ(truth.size(), 4);

    // As scanned: each corner within a pixel of the true one, in map coordinates.
    const auto frame = sis::FrameOfSheet(*sheet);
    ASSERT_TRUE(frame);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(truth[k][QStringLiteral("name")].toString().toStdString());
        const QPointF at = sis_test::MapPosition(truth[k]);
        EXPECT_LT(std::hypot(frame->corners[static_cast<std::size_t>(k)].x - at.x(), frame->corners[static_cast<std::size_t>(k)].y - at.y()),
                  sheet->PixelSize());
    }

    // Turned: the corners turn with the scan.
    const QTransform mapToImage = sheet->ImageToMap().inverted();
    for (const double degrees : {1.5, -2.5}) {
        SCOPED_TRACE(degrees);
        const QImage original = sheet->Image().convertToFormat(QImage::Format_RGB32);
        const QTransform turn = QTransform().rotate(degrees);
        // The rotated copy serves only for its size, the box around the turned scan. The scan is
        // drawn anew on white so that the wedges beside it look like paper and not like dark
        // lines.
        QImage turned(original.transformed(turn, Qt::SmoothTransformation).size(), QImage::Format_RGB32);
        turned.fill(Qt::white);
        {
            // The braces end the painter before the image is searched.
            QPainter painter(&turned);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // trueMatrix adds the shift that brings the turned scan back to start at 0, 0; the
            // bare rotation would put part of it outside the image.
            painter.setTransform(QImage::trueMatrix(turn, original.width(), original.height()));
            painter.drawImage(0, 0, original);
        }
        const QTransform placed = QImage::trueMatrix(turn, original.width(), original.height());
        const auto found = sis::FindFrame(turned.width(), turned.height(), sis::DarknessOf(turned));
        ASSERT_TRUE(found);
        for (int k = 0; k < 4; ++k) {
            // The true corner goes from map coordinates to a pixel of the original scan, then
            // through the matrix it was drawn with, because FindFrame answers in columns and rows.
            const QPointF expected = placed.map(mapToImage.map(sis_test::MapPosition(truth[k])));
            EXPECT_LT(std::hypot(found->corners[static_cast<std::size_t>(k)].column - expected.x(),
                                 found->corners[static_cast<std::size_t>(k)].row - expected.y()),
                      1.5)
                << "corner " << k + 1;
        }
    }
}

TEST(ScanFrameTest, AScanWithoutANeatLineHasNoFrame)
{
    QImage blank(400, 300, QImage::Format_Grayscale8);
    // An even light grey offers no line to find, and the answer must then be no frame at all.
    blank.fill(250);
    EXPECT_FALSE(sis::FindFrame(blank.width(), blank.height(), sis::DarknessOf(blank)));
}

}  // namespace
