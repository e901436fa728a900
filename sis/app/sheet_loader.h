#pragma once
// Opens sheets off the thread that shows them, so that the window stays usable while a large
// scan is decoded. A scan read in bands is handed over as soon as it is opened and then grows
// (see Sheet::ReadBand); any other once read whole. Its handlers run on the thread of `context`
// (the window's), in its event loop; of several sheets asked for, only the last one asked for is
// handed over, and the reading of the others stops at their next band.

#include "sis/app/sheet.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sis {

class SheetLoader {
public:
    struct Handlers {
        // As Sheet::Progress: rows read of the scan's rows, a total of 0 while a scan is read whole.
        std::function<void(int done, int total)> progress;
        // A sheet read in bands, none of them read yet; more of it is read after each progress.
        std::function<void(const QString& path, std::shared_ptr<Sheet> sheet)> begun;
        // The sheet, whole, or nullptr and why not (a sheet begun is then to be dropped).
        std::function<void(const QString& path, std::shared_ptr<Sheet> sheet, const QString& error)> done;
    };

    SheetLoader(QObject& context, Handlers handlers);
    // Waits for reads still running, which stop at their decoder's next read.
    ~SheetLoader();
    SheetLoader(const SheetLoader&) = delete;
    SheetLoader& operator=(const SheetLoader&) = delete;

    // With a `placement`, the scan is placed by it instead of by its world file.
    void Open(const QString& path, const std::optional<WorldFile>& placement = std::nullopt);
    // What the sheets opened from now on may claim (see scan_guard.h).
    void SetLimits(const ScanLimits& limits) { limits_ = limits; }
    const ScanLimits& Limits() const { return limits_; }
    // Hands over none of the sheets asked for so far.
    void Cancel();
    // A sheet asked for is not handed over yet.
    bool Busy() const;

private:
    struct Shared;
    QObject& context_;
    std::shared_ptr<Shared> shared_;
    ScanLimits limits_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

}  // namespace sis
