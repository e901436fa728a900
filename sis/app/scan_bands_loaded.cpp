// ScanBands as `sis` and the programs built on the map see it: each call passed to the scan
// reader module (scan_reader_calls.h), loaded when the first scan is opened. The ScanBands a
// caller holds keeps the module's own in `dataset_`.

#include "sis/app/scan_bands.h"
#include "sis/app/scan_reader_calls.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>

namespace sis {
namespace {

constexpr const char* kModuleName = "libsis_scan_reader.so";

// Beside the program first (a build or an installation keeps them together), then where the
// build put it (the tests' programs live elsewhere in the build).
std::string LoadModule(void*& handle)
{
    std::string errors;
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    for (const std::string& path : {failed ? std::string() : (program.parent_path() / kModuleName).string(),
                                    std::string(SIS_SCAN_READER_BUILT)}) {
        if (path.empty() || !std::filesystem::exists(path))
            continue;
        handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            return {};
        errors += ::dlerror();
    }
    return errors.empty() ? std::string(kModuleName) + " not found" : errors;
}

// The module's calls, loaded once by whichever thread opens a scan first; nullptr when it cannot
// be loaded (said once on standard error: scans are then read whole).
const ScanReaderCalls* Calls()
{
    static std::once_flag once;
    static const ScanReaderCalls* calls = nullptr;
    std::call_once(once, [] {
        void* handle = nullptr;
        std::string error = LoadModule(handle);
        if (handle) {
            if (const auto entry = reinterpret_cast<ScanReaderEntry>(::dlsym(handle, kScanReaderEntry)))
                calls = entry();
            else
                error = ::dlerror();
        }
        if (!calls)
            std::cerr << "sis: cannot load the scan reader (" << error << "): scans are read whole\n";
    });
    return calls;
}

}  // namespace

std::unique_ptr<ScanBands> ScanBands::Open(const QString& path)
{
    const ScanReaderCalls* calls = Calls();
    if (!calls)
        return nullptr;
    ScanShape shape;
    void* scan = calls->open(path, shape);
    if (!scan)
        return nullptr;
    std::unique_ptr<ScanBands> bands(new ScanBands(scan, QFileInfo(path).fileName()));
    bands->size_ = shape.size;
    bands->format_ = shape.format;
    bands->colours_ = shape.colours;
    return bands;
}

ScanBands::~ScanBands() { Calls()->close(dataset_); }

bool ScanBands::Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error)
{
    return Calls()->read(dataset_, first, count, rows, bytesPerLine, error);
}

}  // namespace sis
