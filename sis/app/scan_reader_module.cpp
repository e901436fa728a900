// The scan reader module's calls: the GDAL-using ScanBands of scan_bands.cpp behind the plain
// functions of scan_reader_calls.h.

#include "sis/app/scan_bands.h"
#include "sis/app/scan_reader_calls.h"

namespace sis {
namespace {

void* Open(const QString& path, const ScanGuard& guard, ScanShape& shape, QString& error)
{
    std::unique_ptr<ScanBands> bands = ScanBands::Open(path, guard, error);
    if (!bands)
        return nullptr;
    // The shape is filled only on success; after a nullptr the caller's shape is as it was.
    shape = ScanShape{bands->Size(), bands->Format(), bands->Colours()};
    // Ownership leaves as a bare pointer, which the caller must hand to Close once.
    return bands.release();
}

// The cast restores the type Open released, so that the destructor runs.
void Close(void* scan) { delete static_cast<ScanBands*>(scan); }

bool Read(void* scan, int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error)
{
    return static_cast<ScanBands*>(scan)->Read(first, count, rows, bytesPerLine, error);
}

bool Georeference(const QString& path, ScanGeoreference& georeference)
{
    std::optional<ScanGeoreference> own = ReadScanGeoreference(path);
    if (own)
        georeference = std::move(*own);
    return own.has_value();
}

// Matched to the struct's fields by position, so the order must follow ScanReaderCalls.
constexpr ScanReaderCalls kCalls{Open, Close, Read, Georeference};

}  // namespace
}  // namespace sis

// C linkage keeps the name unmangled, to match the string in kScanReaderEntry.
extern "C" __attribute__((visibility("default"))) const sis::ScanReaderCalls* SisScanReaderCalls() { return &sis::kCalls; }
