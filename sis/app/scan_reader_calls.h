#pragma once
// The calls the scan reader module (scan_bands.cpp and scan_reader_module.cpp, with GDAL behind
// them) answers, looked up by name once it is loaded. GDAL and the libraries it stands on are
// many; `sis` loads them only when it first reads a scan in bands (scan_bands_loaded.cpp), so
// that the map window starts without them.

#include "sis/app/scan_bands.h"
#include "sis/app/scan_guard.h"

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
    // The module's scan, its shape filled in, held to `guard` as ScanBands::Open holds it;
    // nullptr for a scan it does not read in bands (an empty error) or refuses (the reason).
    void* (*open)(const QString& path, const ScanGuard& guard, ScanShape& shape, QString& error);
    void (*close)(void* scan);
    // As ScanBands::Read.
    bool (*read)(void* scan, int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error);
    // The scan's own georeference as its file holds it, unchecked; false when it has none.
    bool (*georeference)(const QString& path, ScanGeoreference& georeference);
};

// The name of the module's one exported function, which returns its calls.
inline constexpr const char* kScanReaderEntry = "SisScanReaderCalls";
using ScanReaderEntry = const ScanReaderCalls* (*)();

}  // namespace sis
