#pragma once
// A scan read band of rows after band, top to bottom, so that the map can show it as it comes:
// PNG (not interlaced) and TIFF scans of 8-bit grey, palette or colour, through GDAL. Open gives
// nullptr for any other kind, which is read whole instead. Nothing is written beside the scan.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>

namespace sis {

class ScanBands {
public:
    static std::unique_ptr<ScanBands> Open(const QString& path);
    ~ScanBands();
    ScanBands(const ScanBands&) = delete;
    ScanBands& operator=(const ScanBands&) = delete;

    QSize Size() const { return size_; }
    // Grey (a palette of the 256 greys read as grey), a palette, colour, colour with alpha.
    QImage::Format Format() const { return format_; }
    // The palette's colours, for Indexed8.
    const QList<QRgb>& Colours() const { return colours_; }

    // Reads `count` rows from `first` into `rows`, each `bytesPerLine` long, in Format(); false
    // with the reason (after the file's name) when the file cannot be read there.
    bool Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error);

private:
    ScanBands(void* dataset, QString name) : dataset_(dataset), name_(std::move(name)) {}

    void* dataset_;
    QString name_;
    QSize size_;
    QImage::Format format_ = QImage::Format_Invalid;
    QList<QRgb> colours_;
};

}  // namespace sis
