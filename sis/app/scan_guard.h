#pragma once
// The one check every scan reader passes a file through before it holds anything for it: the
// size its header claims against a limit of pixels and of bytes, what a decoder may hold for it,
// and a way to stop a reading halfway. A scan is a few hundred bytes of header before it is
// gigabytes of pixels: nothing is allocated on the header's word until the guard admits it.

#include <QFile>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace sis {

struct ScanLimits {
    // 20,000 x 20,000 pixels: a 16,000-pixel colour scan with room to spare.
    qint64 megapixels = 400;
    // What the image may take as held, and what a decoder may hold for it besides: a
    // 16,000 x 16,000 colour scan takes 1,024 MB at 8 bits a sample, 2,048 MB at 16.
    qint64 megabytes = 4096;
    bool operator==(const ScanLimits&) const = default;
};

// The limits a setting may give: a megapixel to a hundred thousand, a megabyte to a terabyte.
inline constexpr qint64 kMaxScanMegapixels = 100'000;
inline constexpr qint64 kMaxScanMegabytes = 1'048'576;

class ScanGuard {
public:
    // `stopped` says whether the reading is no longer wanted; none: it always is.
    explicit ScanGuard(ScanLimits limits = {}, std::function<bool()> stopped = {});

    const ScanLimits& Limits() const { return limits_; }

    // Why a scan whose header claims this size, held at this depth, is refused; nullopt when it
    // is admitted. The reason names the setting that would admit it.
    std::optional<QString> Refusal(QSize size, int bitsPerPixel) const;
    // Why a decoder's buffer of this many bytes (a block, a strip) is refused; nullopt when not.
    std::optional<QString> BufferRefusal(qint64 bytes, const char* what) const;
    // What a decoder may hold for a scan, in MB.
    int DecoderLimitMb() const;

    bool Stopped() const { return stopped_ && stopped_(); }
    // The reason a reading that was stopped ends with.
    static QString StoppedReason();
    // The reason a reading that found no more data ends with, when the decoder gives none.
    static QString EndOfDataReason();

private:
    ScanLimits limits_;
    std::function<bool()> stopped_;
};

// A scan file read through the guard: a read after the guard was stopped fails, so that a
// decoder that reads the file whole gives up at its next read.
class GuardedFile : public QFile {
public:
    GuardedFile(const QString& path, const ScanGuard& guard) : QFile(path), guard_(guard) {}

protected:
    qint64 readData(char* data, qint64 size) override;

private:
    const ScanGuard& guard_;
};

}  // namespace sis
