#pragma once
// Opens sheets off the thread that shows them, so that the window stays usable while a large
// scan is decoded. Its handlers run on the thread of `context` (the window's), in its event
// loop; of several sheets asked for, only the last one asked for is handed over.

#include "sis/app/sheet.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace sis {

class SheetLoader {
public:
    struct Handlers {
        // As Sheet::Progress.
        std::function<void(int done, int total)> progress;
        // The sheet, or nullptr and why not.
        std::function<void(const QString& path, std::shared_ptr<Sheet> sheet, const QString& error)> done;
    };

    SheetLoader(QObject& context, Handlers handlers);
    // Waits for reads still running: a decoder cannot be stopped halfway.
    ~SheetLoader();
    SheetLoader(const SheetLoader&) = delete;
    SheetLoader& operator=(const SheetLoader&) = delete;

    void Open(const QString& path);
    // Hands over none of the sheets asked for so far.
    void Cancel();
    // A sheet asked for is not handed over yet.
    bool Busy() const;

private:
    struct Shared;
    QObject& context_;
    std::shared_ptr<Shared> shared_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

}  // namespace sis
