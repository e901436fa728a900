#include "sis/app/sheet_loader.h"

#include "sis/app/scan_bands.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <atomic>
#include <utility>

namespace sis {
namespace {

// The window draws the sheet again when told of progress: about ten times a second.
constexpr qint64 kProgressEveryMs = 100;

}  // namespace

// What the reading threads and the handlers posted back share; a handler posted after the
// loader is gone finds it empty.
struct SheetLoader::Shared {
    Handlers handlers;
    std::atomic<int> latest{0};
    // Not atomic: the reading threads' code touches it only inside handlers posted to the
    // context's thread.
    bool busy = false;
};

SheetLoader::SheetLoader(QObject& context, Handlers handlers)
    : context_(context), shared_(std::make_shared<Shared>())
{
    shared_->handlers = std::move(handlers);
}

SheetLoader::~SheetLoader()
{
    shared_->handlers = {};
    ++shared_->latest;
    for (const auto& thread : threads_)
        thread->wait();
}

bool SheetLoader::Busy() const { return shared_->busy; }

void SheetLoader::Cancel()
{
    // The cancelled request's closing handler will now be dropped, so the busy flag has to be
    // cleared here.
    ++shared_->latest;
    shared_->busy = false;
}

void SheetLoader::Open(const QString& path, const std::optional<WorldFile>& placement)
{
    std::erase_if(threads_, [](const auto& thread) { return thread->isFinished(); });
    const int request = ++shared_->latest;
    const ScanLimits limits = limits_;
    shared_->busy = true;
    const std::weak_ptr<Shared> weak = shared_;
    QObject* context = &context_;
    // Runs its handler on the context's thread unless a later sheet was asked for meanwhile.
    const auto post = [weak, context, request](auto call) {
        QMetaObject::invokeMethod(context, [weak, request, call] {
            const auto shared = weak.lock();
            if (shared && shared->latest == request)
                call(*shared);
        });
    };
    threads_.push_back(std::unique_ptr<QThread>(QThread::create([path, placement, post, weak, request, limits] {
        const auto wanted = [&weak, request] {
            const auto shared = weak.lock();
            return shared && shared->latest == request;
        };
        post([](Shared& shared) {
            if (shared.handlers.progress)
                shared.handlers.progress(0, 0);
        });
        // A sheet no longer wanted stops at the decoder's next read, even one read whole.
        const ScanGuard guard(limits, [&wanted] { return !wanted(); });
        QString error;
        std::unique_ptr<ScanBands> bands;
        std::shared_ptr<Sheet> sheet = Sheet::Begin(path, error, bands, placement, guard);
        if (sheet && bands) {
            post([path, sheet](Shared& shared) {
                if (shared.handlers.begun)
                    shared.handlers.begun(path, sheet);
            });
            QElapsedTimer shown;
            shown.start();
            // The first band is shown as soon as it is read: the user waits for it.
            bool first = true;
            while (!sheet->Complete()) {
                if (!wanted())
                    return;
                if (!sheet->ReadBand(*bands, error)) {
                    sheet.reset();
                    break;
                }
                if (std::exchange(first, false) || shown.elapsed() >= kProgressEveryMs || sheet->Complete()) {
                    shown.restart();
                    const int done = sheet->RowsRead(), total = sheet->Image().height();
                    post([done, total](Shared& shared) {
                        if (shared.handlers.progress)
                            shared.handlers.progress(done, total);
                    });
                }
            }
        }
        post([path, sheet, error](Shared& shared) {
            shared.busy = false;
            if (shared.handlers.done)
                shared.handlers.done(path, sheet, error);
        });
    })));
    threads_.back()->start();
}

}  // namespace sis
