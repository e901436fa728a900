#pragma once
// A scan read band of rows after band, top to bottom, so that the map can show it as it comes:
// PNG (not interlaced), TIFF and JPEG scans of grey, palette or colour, 8 or 16 bits a sample,
// through GDAL, with the pixels Qt's reader gives them. Open gives nullptr for any other kind
// (interlaced PNG; grey or colour of fewer bits a sample, a palette of 1 bit; a colour model
// other than grey, palette or RGB), which is read whole instead. Nothing is written beside the
// scan.

#include "sis/app/world_file.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace sis {

class ScanBands {
public:
    // What a decoder may take for a scan, in MB. Scans run to hundreds of megapixels; Qt's
    // reader would refuse them at its default (256 MB), GDAL's JPEG driver a progressive JPEG
    // of 16,000 pixels at its own (500 MB for the scan's coefficients, held whole until read).
    static constexpr int kDecoderLimitMb = 4096;

    static std::unique_ptr<ScanBands> Open(const QString& path);
    ~ScanBands();
    ScanBands(const ScanBands&) = delete;
    ScanBands& operator=(const ScanBands&) = delete;

    QSize Size() const { return size_; }
    // Grey (a palette of the 256 greys read as grey), a palette, colour, colour with alpha; 16
    // bits a sample: grey, colour, colour with alpha.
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

// A scan's own georeference, as its file holds it (a GeoTIFF's tags): where its pixels lie, and
// in which coordinate system when the file says.
struct ScanGeoreference {
    WorldFile world;
    QString crsName;      // "JGD2011 / Japan Plane Rectangular CS IX (EPSG:6677)"; empty when not said
    std::string crsWkt;   // the same as WKT, for PROJ; empty when not said
};

// nullopt when the scan has no georeference of its own, or one that places it nowhere.
std::optional<ScanGeoreference> ReadScanGeoreference(const QString& path);

}  // namespace sis
