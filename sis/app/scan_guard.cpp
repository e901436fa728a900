/*
 * Judges a scan by numbers alone, before memory is taken for it: the claimed size first, then any
 * buffer a decoder asks for. A refusal is a sentence for the user, and nullopt means admitted.
 * Stopping works separately, by a callback that GuardedFile asks at each read.
 */
#include "sis/app/scan_guard.h"

#include <algorithm>
#include <limits>

namespace sis {
namespace {

constexpr qint64 kMega = 1'000'000;
constexpr qint64 kMiB = 1024 * 1024;

}  // namespace

ScanGuard::ScanGuard(ScanLimits limits, std::function<bool()> stopped) : limits_(limits), stopped_(std::move(stopped))
{
    // Clamping here bounds the products with kMega and kMiB below, which therefore cannot overflow
    // 64 bits.
    limits_.megapixels = std::clamp<qint64>(limits_.megapixels, 1, kMaxScanMegapixels);
    limits_.megabytes = std::clamp<qint64>(limits_.megabytes, 1, kMaxScanMegabytes);
}

std::optional<QString> ScanGuard::Refusal(QSize size, int bitsPerPixel) const
{
    if (size.width() <= 0 || size.height() <= 0)
        return QStringLiteral("the scan claims %1 x %2 pixels: no image has that size")
            .arg(size.width())
            .arg(size.height());
    // Widened before multiplying, since two int sides can exceed 32 bits. The message rounds
    // megapixels up, so 400,000,001 pixels read as 401, not as the 400 allowed.
    const qint64 pixels = qint64{size.width()} * size.height();
    if (pixels > limits_.megapixels * kMega)
        return QStringLiteral("the scan claims %1 x %2 pixels (%3 megapixels); scans of more than %4 megapixels are "
                              "not read (the setting scans/maxMegapixels)")
            .arg(size.width())
            .arg(size.height())
            .arg((pixels + kMega - 1) / kMega)
            .arg(limits_.megapixels);
    // Rows are held whole, each to a 32-bit boundary, as the image keeps them.
    const qint64 rowBytes = (qint64{size.width()} * std::max(bitsPerPixel, 1) + 31) / 32 * 4;
    // A row 10 pixels wide at 24 bits is 240 bits, which rounds up to 8 words, or 32 bytes.
    if (const qint64 bytes = rowBytes * size.height(); bytes > limits_.megabytes * kMiB)
        return QStringLiteral("the scan claims %1 x %2 pixels of %3 bits (%4 MB); scans that take more than %5 MB "
                              "are not read (the setting scans/maxMegabytes)")
            .arg(size.width())
            .arg(size.height())
            .arg(bitsPerPixel)
            .arg((bytes + kMiB - 1) / kMiB)
            .arg(limits_.megabytes);
    return std::nullopt;
}

std::optional<QString> ScanGuard::BufferRefusal(qint64 bytes, const char* what) const
{
    // A negative count is refused too, and reported as the largest number of MB a qint64 can hold.
    if (bytes >= 0 && bytes <= limits_.megabytes * kMiB)
        return std::nullopt;
    return QStringLiteral("the scan's %1 would take %2 MB to decode; a decoder holds at most %3 MB (the setting "
                          "scans/maxMegabytes)")
        .arg(QString::fromUtf8(what))
        .arg(bytes < 0 ? std::numeric_limits<qint64>::max() / kMiB : (bytes + kMiB - 1) / kMiB)
        .arg(limits_.megabytes);
}

int ScanGuard::DecoderLimitMb() const
{
    return static_cast<int>(std::min<qint64>(limits_.megabytes, std::numeric_limits<int>::max()));
}

QString ScanGuard::StoppedReason() { return QStringLiteral("the reading was stopped"); }

QString ScanGuard::EndOfDataReason() { return QStringLiteral("the file ends before the image it claims"); }

qint64 GuardedFile::readData(char* data, qint64 size)
{
    // The -1 tells QIODevice that the read failed, where 0 would not be an error.
    if (guard_.Stopped()) {
        setErrorString(ScanGuard::StoppedReason());
        return -1;
    }
    return QFile::readData(data, size);
}

}  // namespace sis
