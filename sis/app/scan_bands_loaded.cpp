// ScanBands as `sis` and the programs built on the map see it. A PNG is read by libpng here
// (png_rows.h); any other scan by the scan reader module (scan_reader_calls.h), loaded when the
// first such scan is opened. The ScanBands a caller holds keeps its source in `dataset_`.

#include "modules/module_loading.h"
#include "sis/app/png_rows.h"
#include "sis/app/scan_bands.h"
#include "sis/app/scan_reader_calls.h"

#include <QFileInfo>

#include <iostream>
#include <mutex>
#include <string>

namespace sis {
namespace {

constexpr const char* kModuleName = "libsis_scan_reader.so";

// The module's calls, loaded once by whichever thread asks first; nullptr when it cannot be
// loaded (said once on standard error: such scans are then read whole).
const ScanReaderCalls* Calls()
{
    static std::once_flag once;
    static const ScanReaderCalls* calls = nullptr;
    std::call_once(once, [] {
        std::string error;
        if (void* module = modules::LoadModule(kModuleName, SIS_SCAN_READER_BUILT, error))
            if (void* entry = modules::ModuleSymbol(module, kScanReaderEntry, error))
                calls = reinterpret_cast<ScanReaderEntry>(entry)();
        if (!calls)
            std::cerr << "sis: cannot load the scan reader (" << error << "): scans other than PNG are read whole\n";
    });
    return calls;
}

// Where a scan's rows come from.
class Source {
public:
    virtual ~Source() = default;
    virtual bool Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error) = 0;
};

class PngSource final : public Source {
public:
    explicit PngSource(std::unique_ptr<PngRows> rows) : rows_(std::move(rows)) {}
    bool Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error) override
    {
        return rows_->Read(first, count, rows, bytesPerLine, error);
    }

private:
    std::unique_ptr<PngRows> rows_;
};

class ModuleSource final : public Source {
public:
    explicit ModuleSource(void* scan) : scan_(scan) {}
    ~ModuleSource() override { Calls()->close(scan_); }
    bool Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error) override
    {
        return Calls()->read(scan_, first, count, rows, bytesPerLine, error);
    }

private:
    void* scan_;
};

// The source of a scan read in bands, its shape filled in; nullptr for one read whole (an empty
// error) or one the guard refuses (the reason).
std::unique_ptr<Source> OpenSource(const QString& path, const ScanGuard& guard, ScanShape& shape, QString& error)
{
    if (LooksLikePng(path)) {
        // A PNG it cannot read in bands, or cannot read at all, is left to Qt's reader, which
        // tells why.
        QString unread;
        std::unique_ptr<PngRows> rows = PngRows::Open(path, shape, unread);
        if (!rows)
            return nullptr;
        // The header's word is all there is yet: nothing is held for the pixels before it is
        // checked.
        if (const auto refused = guard.Refusal(shape.size, QImage::toPixelFormat(shape.format).bitsPerPixel())) {
            error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), *refused);
            return nullptr;
        }
        return std::make_unique<PngSource>(std::move(rows));
    }
    const ScanReaderCalls* calls = Calls();
    void* scan = calls ? calls->open(path, guard, shape, error) : nullptr;
    return scan ? std::make_unique<ModuleSource>(scan) : nullptr;
}

}  // namespace

std::unique_ptr<ScanBands> ScanBands::Open(const QString& path, const ScanGuard& guard, QString& error)
{
    ScanShape shape;
    std::unique_ptr<Source> source = OpenSource(path, guard, shape, error);
    if (!source)
        return nullptr;
    std::unique_ptr<ScanBands> bands(new ScanBands(source.release(), QFileInfo(path).fileName(), guard));
    bands->size_ = shape.size;
    bands->format_ = shape.format;
    bands->colours_ = shape.colours;
    return bands;
}

ScanBands::~ScanBands() { delete static_cast<Source*>(dataset_); }

bool ScanBands::Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error)
{
    if (guard_.Stopped()) {
        error = QStringLiteral("%1: %2").arg(name_, ScanGuard::StoppedReason());
        return false;
    }
    return static_cast<Source*>(dataset_)->Read(first, count, rows, bytesPerLine, error);
}

std::optional<ScanGeoreference> ReadScanGeoreference(const QString& path)
{
    // A PNG holds no georeference of its own that is read: no reason to load the module.
    if (LooksLikePng(path))
        return std::nullopt;
    const ScanReaderCalls* calls = Calls();
    ScanGeoreference own;
    if (!calls || !calls->georeference(path, own))
        return std::nullopt;
    // The same bounds as a world file's numbers: what cannot place a sheet is no georeference.
    if (WorldFileValueError(own.world))
        return std::nullopt;
    return own;
}

}  // namespace sis
