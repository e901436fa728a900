// Opening a scan as the map window holds it (decoded, kept at its depth, the copies for zooming
// out made) against the decoder alone (Qt's reader), for grey and colour scans in PNG and TIFF
// of three sizes up to 16,000 x 13,760 pixels; how soon the first band of rows is read and drawn
// (the window shows the scan as it is read, on a thread); and the memory the sheet holds against
// the decoded image. The goal for memory is at most 1.1.
// Run it as build/default/bench/sheet_open (it writes its scans, up to a few hundred MB, to the
// temporary folder first).

#include "sis/app/scan_bands.h"
#include "sis/app/sheet.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <fstream>

namespace {

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Lines of a map: a pale ground with dark contours, so the PNG compresses as scans do.
QImage Scan(int width, int height, bool grey)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(245, 240, 225));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(120, 80, 40), 3));
    for (int y = 0; y < height; y += 37)
        painter.drawLine(0, y, width, y + height / 5);
    painter.setPen(QPen(QColor(30, 90, 200), 5));
    for (int x = 0; x < width; x += 211)
        painter.drawLine(x, 0, x + width / 7, height);
    painter.end();
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QImageReader::setAllocationLimit(4096);
    struct Size {
        int width, height;
    };
    for (const char* format : {"png", "tif"})
        for (const bool grey : {true, false})
            for (const Size size : {Size{4000, 3440}, Size{8000, 6880}, Size{16000, 13760}}) {
                const QString path = dir.filePath(QStringLiteral("scan.%1").arg(QLatin1String(format)));
                if (!Scan(size.width, size.height, grey).save(path))
                    return 1;
                std::ofstream(dir.filePath(QStringLiteral("scan.wld")).toStdString()) << "1\n0\n0\n-1\n0.5\n-0.5\n";

                auto start = std::chrono::steady_clock::now();
                const QImage decoded = QImageReader(path).read();
                const double decoding = MsSince(start);

                // The first band as the map window's reading thread hands it over, drawn on a
                // canvas of the window's size fitted to the sheet.
                start = std::chrono::steady_clock::now();
                QString error;
                std::unique_ptr<sis::ScanBands> bands;
                const auto begun = sis::Sheet::Begin(path, error, bands);
                if (!begun || !bands || !begun->ReadBand(*bands, error))
                    return 1;
                QImage canvas(1100, 700, QImage::Format_RGB32);
                QPainter painter(&canvas);
                const double fit = std::min(1100.0 / size.width, 700.0 / size.height);
                begun->Draw(painter, QTransform::fromScale(fit, -fit), QRectF(canvas.rect()));
                painter.end();
                const double firstRows = MsSince(start);

                start = std::chrono::steady_clock::now();
                const auto sheet = sis::Sheet::Open(path, error);
                const double opening = MsSince(start);
                if (!sheet || decoded.isNull())
                    return 1;
                std::printf("%s %s scan %5d x %5d: opening / decoding alone %.0f ms / %.0f ms = %.2f; first rows drawn after "
                            "%.0f ms (%.3f of decoding); memory / the decoded image %.1f MB / %.1f MB = %.3f (goal <= 1.1)\n",
                            format, grey ? "grey  " : "colour", size.width, size.height, opening, decoding, opening / decoding,
                            firstRows, firstRows / decoding, static_cast<double>(sheet->Bytes()) / 1e6,
                            static_cast<double>(decoded.sizeInBytes()) / 1e6,
                            static_cast<double>(sheet->Bytes()) / static_cast<double>(decoded.sizeInBytes()));
                std::fflush(stdout);
            }
    return 0;
}
