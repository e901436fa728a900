#pragma once
// The calls the scan reader module (scan_bands.cpp and scan_reader_module.cpp, with GDAL behind
// them) answers, looked up by name once it is loaded. GDAL and the libraries it stands on are
// many; `sis` loads them only when it first reads a scan in bands (scan_bands_loaded.cpp), so
// that the map window starts without them.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace sis {

// A scan opened by the module: what the map window makes its image by.
struct ScanShape {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    QList<QRgb> colours;
};

struct ScanReaderCalls {
    // The module's scan, its shape filled in; nullptr for a scan it does not read in bands.
    void* (*open)(const QString& path, ScanShape& shape);
    void (*close)(void* scan);
    // As ScanBands::Read.
    bool (*read)(void* scan, int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error);
};

// The name of the module's one exported function, which returns its calls.
inline constexpr const char* kScanReaderEntry = "SisScanReaderCalls";
using ScanReaderEntry = const ScanReaderCalls* (*)();

}  // namespace sis
