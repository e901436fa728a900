// Opening a scan as the map window holds it (decoded, kept at its depth, the copies for zooming
// out made) against the decoder alone (Qt's reader), for grey and colour scans in PNG, TIFF and
// JPEG of three sizes up to 16,000 x 13,760 pixels; how soon the first band of rows is read and
// drawn (the window shows the scan as it is read, on a thread); the memory the sheet holds, and
// the most the process held besides what it held before (the decoder's buffers included),
// against the decoded image. The goal for memory is at most 1.1. JPEG in baseline and in
// progressive scans ("jpg-p"), each also the way it was read before, whole by Qt's reader, in
// the same run.
// Run it as build/default/bench/sheet_open (it writes its scans, up to a few hundred MB, to the
// temporary folder first).

#include "sis/app/scan_bands.h"
#include "sis/app/sheet.h"
#include "scan_picture.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The process's resident bytes now, and the most since the last ResetPeak (Linux).
double Resident(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').front().toDouble() * 1024;
    return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5\n"; }

// How much more the process held at its most while `open` ran than before, in bytes. Memory a
// scan before freed and the allocator kept is used again without showing here (as in `sis`):
// for the smaller scans the figure can fall short of what the opening took.
template <typename Open>
double PeakGrowth(const Open& open)
{
    ResetPeak();
    const double before = Resident("VmRSS:");
    open();
    return Resident("VmHWM:") - before;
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
    struct Kind {
        const char* format;
        const char* name;
        bool progressive;
    };
    for (const Kind kind : {Kind{"png", "png  ", false}, Kind{"tif", "tif  ", false}, Kind{"jpg", "jpg  ", false},
                            Kind{"jpg", "jpg-p", true}})
        for (const bool grey : {true, false})
            for (const Size size : {Size{4000, 3440}, Size{8000, 6880}, Size{16000, 13760}}) {
                const char* const format = kind.format;
                const QString path = dir.filePath(QStringLiteral("scan.%1").arg(QLatin1String(format)));
                QImageWriter writer(path);
                writer.setProgressiveScanWrite(kind.progressive);
                if (!writer.write(ScanPicture(size.width, size.height, grey)))
                    return 1;
                std::ofstream(dir.filePath(QStringLiteral("scan.wld")).toStdString()) << "1\n0\n0\n-1\n0.5\n-0.5\n";

                auto start = std::chrono::steady_clock::now();
                const QImage decoded = QImageReader(path).read();
                const double decoding = MsSince(start);

                // The first band as the map window's reading thread hands it over, drawn on a
                // canvas of the window's size fitted to the sheet.
                QString error;
                double firstRows = 0;
                {
                    start = std::chrono::steady_clock::now();
                    std::unique_ptr<sis::ScanBands> bands;
                    const auto begun = sis::Sheet::Begin(path, error, bands);
                    if (!begun || !bands || !begun->ReadBand(*bands, error)) {
                        std::fprintf(stderr, "%s not read in bands: %s\n", kind.name, qPrintable(error));
                        return 1;
                    }
                    QImage canvas(1100, 700, QImage::Format_RGB32);
                    QPainter painter(&canvas);
                    const double fit = std::min(1100.0 / size.width, 700.0 / size.height);
                    begun->Draw(painter, QTransform::fromScale(fit, -fit), QRectF(canvas.rect()));
                    painter.end();
                    firstRows = MsSince(start);
                }

                std::shared_ptr<sis::Sheet> sheet;
                double opening = 0;
                const double peak = PeakGrowth([&] {
                    start = std::chrono::steady_clock::now();
                    sheet = sis::Sheet::Open(path, error);
                    opening = MsSince(start);
                });
                if (!sheet || decoded.isNull()) {
                    std::fprintf(stderr, "%s not read: %s\n", kind.name, qPrintable(error));
                    return 1;
                }
                const double image = static_cast<double>(decoded.sizeInBytes());
                // Before: read whole by Qt's reader, then the copies made; nothing to draw until then.
                QString before;
                if (std::strcmp(format, "jpg") == 0) {
                    double whole = 0;
                    const double wholePeak = PeakGrowth([&] {
                        start = std::chrono::steady_clock::now();
                        const sis::Sheet read(QImageReader(path).read(), sis::WorldFile{1, 0, 0, -1, 0.5, -0.5});
                        whole = MsSince(start);
                    });
                    before = QStringLiteral("; read whole (before): first rows drawn after %1 ms (%2 of decoding), "
                                            "peak %3 MB (%4)")
                                 .arg(whole, 0, 'f', 0)
                                 .arg(whole / decoding, 0, 'f', 3)
                                 .arg(wholePeak / 1e6, 0, 'f', 1)
                                 .arg(wholePeak / image, 0, 'f', 3);
                }
                std::printf("%s %s scan %5d x %5d: opening / decoding alone %.0f ms / %.0f ms = %.2f; first rows drawn after "
                            "%.0f ms (%.3f of decoding); memory / the decoded image %.1f MB / %.1f MB = %.3f (goal <= 1.1); "
                            "peak while opening %.1f MB (%.3f)%s\n",
                            kind.name, grey ? "grey  " : "colour", size.width, size.height, opening, decoding, opening / decoding,
                            firstRows, firstRows / decoding, static_cast<double>(sheet->Bytes()) / 1e6, image / 1e6,
                            static_cast<double>(sheet->Bytes()) / image, peak / 1e6, peak / image, qPrintable(before));
                std::fflush(stdout);
            }
    return 0;
}
