// A scan as the map window holds it: at the depth it was read at, with copies that add little,
// and drawn zoomed out from those copies where each part of the scan lies.

#include "sis/app/scan_bands.h"
#include "sis/app/sheet.h"
#include "support/scan_bytes.h"

#include <cpl_string.h>
#include <gdal.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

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

// Every sample different from its neighbours, the two bytes of a 16-bit one unlike each other,
// so that a sample out of place, a byte swapped or a decoder's rounding shows; in the format
// given, at half the size of the others (still read in several bands) to keep the files quick.
QImage Varied(QImage::Format format)
{
    QImage image(kWidth / 2, kHeight / 2, QImage::Format_RGBA64);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixel[x] = qRgba64((x * 97 + y * 13) & 0xffff, (x * 29 + y * 301) & 0xffff, (x * y * 7) & 0xffff,
                               0x8000 | ((x * 5 + y * 3) & 0x7fff));
    }
    return image.convertToFormat(format);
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
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_RGBX64}) {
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

// The world file of kWorld beside the scan at `path`.
void WriteWorldFile(const QString& path)
{
    QFile world(path.left(path.lastIndexOf('.')) + QStringLiteral(".wld"));
    EXPECT_TRUE(world.open(QIODevice::WriteOnly));
    world.write("1\n0\n0\n-1\n0.5\n-0.5\n");
}

// A scan in a file with its world file beside it, as written by Qt (a JPEG in progressive
// scans if asked); its path.
QString WriteScan(const QTemporaryDir& folder, const QString& name, const QImage& image, bool progressive = false)
{
    const QString path = folder.filePath(name);
    QImageWriter writer(path);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << name.toStdString();
    WriteWorldFile(path);
    return path;
}

// A PNG of 300 x 200 samples of `bits` bits (grey, or indices of a palette of as many colours)
// as GDAL writes it (Qt's writer keeps 8), with its world file; its path.
QString WriteNarrowPng(const QTemporaryDir& folder, const QString& name, int bits, bool palette)
{
    GDALAllRegister();
    const int width = 300, height = 200;
    const QString path = folder.filePath(name);
    GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", width, height, 1, GDT_Byte, nullptr);
    GDALRasterBandH band = GDALGetRasterBand(memory, 1);
    std::vector<GByte> samples(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<GByte>((i * 7 + i / width) % (1u << bits));
    EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, width, height, samples.data(), width, height, GDT_Byte, 0, 0), CE_None);
    if (palette) {
        GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
        for (int i = 0; i < (1 << bits); ++i) {
            const GDALColorEntry entry{static_cast<short>(i * 40 % 256), static_cast<short>(255 - i * 13), static_cast<short>(i * 11), 255};
            GDALSetColorEntry(table, i, &entry);
        }
        GDALSetRasterColorTable(band, table);
        GDALDestroyColorTable(table);
    }
    char** options = CSLSetNameValue(nullptr, "NBITS", QByteArray::number(bits).constData());
    GDALDatasetH png = GDALCreateCopy(GDALGetDriverByName("PNG"), path.toUtf8().constData(), memory, FALSE, options, nullptr, nullptr);
    EXPECT_NE(png, nullptr) << name.toStdString();
    GDALClose(png);
    CSLDestroy(options);
    GDALClose(memory);
    WriteWorldFile(path);
    return path;
}

TEST(Sheet, ReadInBandsHoldsWhatReadingItWholeHolds)
{
    QTemporaryDir folder;
    QImage alpha = Scan(QImage::Format_ARGB32);
    alpha.setPixel(5, 7, qRgba(10, 20, 30, 40));
    const struct {
        const char* file;
        QImage scan;
        QImage::Format kept;
        bool banded;
        bool progressive = false;
        // Written by GDAL at these bits a sample (grey, or a palette) in place of `scan`.
        int narrowBits = 0;
        bool narrowPalette = false;
    } rows[] = {
        // Colour read in bands is held at three bytes a pixel.
        {"colour.png", Scan(QImage::Format_RGB32), QImage::Format_RGB888, true},
        {"alpha.png", alpha, QImage::Format_ARGB32, true},
        {"grey.png", Scan(QImage::Format_Grayscale8), QImage::Format_Grayscale8, true},
        {"palette.png", Scan(QImage::Format_Indexed8), QImage::Format_Indexed8, true},
        {"greys.png", GreyPaletteScan(), QImage::Format_Grayscale8, true},
        {"colour.tif", Scan(QImage::Format_RGB32), QImage::Format_RGB888, true},
        {"grey.tif", Scan(QImage::Format_Grayscale8), QImage::Format_Grayscale8, true},
        // JPEG decoded through GDAL gives the very samples Qt's decoder gives.
        {"colour.jpg", Varied(QImage::Format_RGB32), QImage::Format_RGB888, true},
        {"grey.jpg", Varied(QImage::Format_Grayscale8), QImage::Format_Grayscale8, true},
        {"progressive colour.jpg", Varied(QImage::Format_RGB32), QImage::Format_RGB888, true, true},
        {"progressive grey.jpg", Varied(QImage::Format_Grayscale8), QImage::Format_Grayscale8, true, true},
        // 16 bits a sample stay 16 bits.
        {"grey16.png", Varied(QImage::Format_Grayscale16), QImage::Format_Grayscale16, true},
        {"colour16.png", Varied(QImage::Format_RGBX64), QImage::Format_RGBX64, true},
        {"alpha16.png", Varied(QImage::Format_RGBA64), QImage::Format_RGBA64, true},
        {"grey16.tif", Varied(QImage::Format_Grayscale16), QImage::Format_Grayscale16, true},
        {"colour16.tif", Varied(QImage::Format_RGBX64), QImage::Format_RGBX64, true},
        // Read whole by Qt, which keeps a bit a pixel.
        {"bilevel.png", Scan(QImage::Format_Mono), QImage::Format_Mono, false},
        {"bilevel.tif", Scan(QImage::Format_Mono), QImage::Format_Mono, false},
        // GDAL gives greys of 4 bits unscaled, as 0 to 15: read whole by Qt, which scales them.
        {"grey4.png", {}, QImage::Format_Indexed8, false, false, 4, false},
        // Indices of 4 bits are indices to both.
        {"palette4.png", {}, QImage::Format_Indexed8, true, false, 4, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString name = QString::fromLatin1(row.file);
        const QString path = row.narrowBits ? WriteNarrowPng(folder, name, row.narrowBits, row.narrowPalette)
                                            : WriteScan(folder, name, row.scan, row.progressive);
        std::unique_ptr<sis::ScanBands> bands;
        QString error;
        const auto begun = Sheet::Begin(path, error, bands);
        ASSERT_NE(begun, nullptr) << error.toStdString();
        EXPECT_EQ(bands != nullptr, row.banded);
        EXPECT_EQ(begun->Complete(), bands == nullptr);

        const auto sheet = Sheet::Open(path, error);
        ASSERT_NE(sheet, nullptr) << error.toStdString();
        EXPECT_EQ(sheet->Image().format(), row.kept);
        EXPECT_EQ(sheet->Image().convertToFormat(QImage::Format_RGBA64), QImage(path).convertToFormat(QImage::Format_RGBA64));
        EXPECT_LE(sheet->Bytes(), sheet->Image().sizeInBytes() * 13 / 12);
    }
}

// Half the scan read: drawn zoomed out (from the first copy) and at its own size (from the
// image), the rows read show and the rest of the target is left as it was. JPEG's own losses
// move a colour by a little.
TEST(Sheet, DrawnWhileReadShowsTheRowsReadSoFar)
{
    QTemporaryDir folder;
    for (const char* file : {"colour.png", "colour.jpg"}) {
        SCOPED_TRACE(file);
        const QString path = WriteScan(folder, QString::fromLatin1(file), Scan(QImage::Format_RGB32));
        std::unique_ptr<sis::ScanBands> bands;
        QString error;
        const auto sheet = Sheet::Begin(path, error, bands);
        ASSERT_TRUE(sheet && bands) << error.toStdString();
        while (sheet->RowsRead() < kHeight / 2)
            ASSERT_TRUE(sheet->ReadBand(*bands, error)) << error.toStdString();
        ASSERT_LT(sheet->RowsRead(), kHeight * 3 / 4) << "read into the bottom quarter";
        EXPECT_FALSE(sheet->Complete());
        for (const double zoom : {0.1, 1.0}) {
            SCOPED_TRACE(zoom);
            QImage shown(kWidth * zoom, kHeight * zoom, QImage::Format_RGB32);
            shown.fill(Qt::magenta);
            QPainter painter(&shown);
            sheet->Draw(painter, QTransform::fromScale(zoom, -zoom), QRectF(shown.rect()));
            painter.end();
            const auto near = [](QRgb seen, QRgb wanted) {
                return std::max({std::abs(qRed(seen) - qRed(wanted)), std::abs(qGreen(seen) - qGreen(wanted)),
                                 std::abs(qBlue(seen) - qBlue(wanted))}) <= 4;
            };
            EXPECT_PRED2(near, shown.pixel(2, 2), kLeft);
            EXPECT_PRED2(near, shown.pixel(shown.width() - 3, 2), kRight);
            EXPECT_EQ(shown.pixel(shown.width() - 3, shown.height() - 2), QColor(Qt::magenta).rgb());
        }
        while (!sheet->Complete())
            ASSERT_TRUE(sheet->ReadBand(*bands, error)) << error.toStdString();
        EXPECT_EQ(sheet->RowsRead(), kHeight);
    }
}

// The bytes of a PNG of 8 x 8 greys (value 30 x + 3 y), Adam7-interlaced.
QByteArray InterlacedGreyPng()
{
    QByteArray rows;
    for (const auto [x0, y0, dx, dy] : {std::array{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4},
                                        {1, 0, 2, 2}, {0, 1, 1, 2}})
        for (int y = y0; y < 8; y += dy) {
            rows += '\0';
            for (int x = x0; x < 8; x += dx)
                rows += static_cast<char>(30 * x + 3 * y);
        }
    return scan_bytes::Png({.width = 8, .height = 8, .interlace = 1}, rows);
}

// Read whole by Qt: an interlaced PNG, which GDAL would hold whole besides the image.
TEST(Sheet, AnInterlacedPngIsReadWhole)
{
    QTemporaryDir folder;
    QFile png(folder.filePath(QStringLiteral("interlaced.png")));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(InterlacedGreyPng());
    png.close();
    const QImage decoded(png.fileName());
    ASSERT_EQ(decoded.size(), QSize(8, 8));
    ASSERT_EQ(qGray(decoded.pixel(7, 5)), 30 * 7 + 3 * 5);
    WriteWorldFile(png.fileName());

    std::unique_ptr<sis::ScanBands> bands;
    QString error;
    const auto sheet = Sheet::Begin(png.fileName(), error, bands);
    ASSERT_NE(sheet, nullptr) << error.toStdString();
    EXPECT_EQ(bands, nullptr);
    EXPECT_TRUE(sheet->Complete());
    EXPECT_EQ(sheet->Image().convertToFormat(QImage::Format_ARGB32), decoded.convertToFormat(QImage::Format_ARGB32));
}

TEST(Sheet, AScanCutShortIsNotOpened)
{
    QTemporaryDir folder;
    for (const char* file : {"cut.png", "cut.jpg"}) {
        SCOPED_TRACE(file);
        const QString path = WriteScan(folder, QString::fromLatin1(file), Varied(QImage::Format_RGB32));
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
        ASSERT_TRUE(cut.resize(cut.size() / 2));
        cut.close();
        QString error;
        EXPECT_EQ(Sheet::Open(path, error), nullptr);
        const QString name = QString::fromLatin1(file) + QStringLiteral(": ");
        EXPECT_TRUE(error.startsWith(name) && error.size() > name.size()) << error.toStdString();
    }
}

}  // namespace
