#include "sis/app/sheet.h"

#include "sis/app/scan_bands.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace sis {
namespace {

// A copy this small is drawn whole without trouble: no smaller one is made.
constexpr int kSmallestLevel = 512;

// The copies' bytes against the image's: the first copy takes at most this part of them.
constexpr qsizetype kFirstCopyShare = 16;
// The first copy is made from the image this many of its own rows at a time, so that a scan
// is never widened whole into a temporary at 32 bits.
constexpr int kBandRows = 64;

QTransform FromWorldFile(const WorldFile& w)
{
    // (column + 0.5, row + 0.5) -> (c + a column + b row, f + d column + e row)
    return QTransform(w.a, w.d, w.b, w.e, w.c - 0.5 * (w.a + w.b), w.f - 0.5 * (w.d + w.e));
}

bool GreyPalette(const QImage& image)
{
    const QList<QRgb> colours = image.colorTable();
    for (int i = 0; i < colours.size(); ++i)
        if (colours[i] != qRgb(i, i, i))
            return false;
    return colours.size() == 256;
}

// The format the copies are kept in: grey stays grey, at the 8 bits a screen shows; anything
// else becomes what the painter smooths and draws fastest.
QImage::Format CopyFormat(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16)
        return QImage::Format_Grayscale8;
    return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// The first copy's rows made from a band of the scan's rows by the mean of each square of
// 2^shift pixels (the columns and rows past the last whole square left out), for the scans held
// at a byte a sample without alpha: grey into grey, colour of three bytes into RGB32. False for
// any other format. Nothing larger than a row of sums is made besides.
bool AverageBand(const QImage& scan, int top, int rows, int shift, uchar* into, qsizetype intoBytesPerLine, int width,
                 int copyRows)
{
    const bool grey = scan.format() == QImage::Format_Grayscale8;
    if (!grey && scan.format() != QImage::Format_RGB888)
        return false;
    const int samples = grey ? 1 : 3;
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * samples);
    const int side = 1 << shift;
    for (int row = 0; row < copyRows; ++row) {
        std::fill(sums.begin(), sums.end(), 0);
        const int from = top + (row << shift), to = std::min(from + side, top + rows);
        for (int y = from; y < to; ++y) {
            const uchar* line = scan.constScanLine(y);
            for (int x = 0; x < width; ++x) {
                std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * samples];
                const uchar* pixel = line + static_cast<std::size_t>(x << shift) * samples;
                for (int dx = 0; dx < side; ++dx, pixel += samples)
                    for (int c = 0; c < samples; ++c)
                        sum[c] += pixel[c];
            }
        }
        const std::uint32_t count = static_cast<std::uint32_t>(side * std::max(1, to - from));
        const auto mean = [count](std::uint32_t sum) { return static_cast<uchar>((sum + count / 2) / count); };
        uchar* out = into + row * intoBytesPerLine;
        if (grey) {
            for (int x = 0; x < width; ++x)
                out[x] = mean(sums[static_cast<std::size_t>(x)]);
        } else {
            auto* pixels = reinterpret_cast<QRgb*>(out);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * 3];
                pixels[x] = qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
            }
        }
    }
    return true;
}

}  // namespace

namespace {

// The world file beside the scan, or else the scan's own georeference (in `own`); nullopt, with
// the reason in error, when there is neither, or a world file that does not read.
std::optional<WorldFile> WorldFileOf(const QString& imagePath, QString& error, std::optional<ScanGeoreference>& own)
{
    const std::filesystem::path path = imagePath.toStdString();
    const auto worldPath = FindWorldFile(path);
    if (!worldPath) {
        own = ReadScanGeoreference(imagePath);
        if (own)
            return own->world;
        QStringList looked;
        for (const std::string& extension : WorldFileExtensions(path))
            looked << QString::fromStdString(extension);
        error = QStringLiteral("%1 has no world file beside it (%2) and no georeference of its own.")
                    .arg(QFileInfo(imagePath).fileName(), looked.join(", "));
        return std::nullopt;
    }
    std::string worldError;
    const auto world = ReadWorldFile(*worldPath, worldError);
    if (!world)
        error = QString::fromStdString(worldPath->filename().string() + ": " + worldError);
    return world;
}

}  // namespace

std::shared_ptr<Sheet> Sheet::Begin(const QString& imagePath, QString& error, std::unique_ptr<ScanBands>& bands,
                                    const std::optional<WorldFile>& placement, const ScanGuard& guard)
{
    std::optional<ScanGeoreference> own;
    const auto world = placement ? placement : WorldFileOf(imagePath, error, own);
    if (!world)
        return nullptr;
    std::shared_ptr<Sheet> sheet = Read(imagePath, *world, error, bands, guard);
    if (sheet && own)
        sheet->crs_ = {own->crsName, own->crsWkt};
    return sheet;
}

std::shared_ptr<Sheet> Sheet::Read(const QString& imagePath, const WorldFile& world, QString& error,
                                   std::unique_ptr<ScanBands>& bands, const ScanGuard& guard)
{
    const QString name = QFileInfo(imagePath).fileName();
    // Where the world file places a scan of that size: on Earth, or not at all.
    const auto placed = [&](QSize size) {
        const auto misplaced = PlacementError(world, size.width(), size.height());
        if (misplaced)
            error = QStringLiteral("%1: %2").arg(name, QString::fromStdString(*misplaced));
        return !misplaced;
    };
    bands = ScanBands::Open(imagePath, guard, error);
    if (bands)
        return placed(bands->Size()) ? std::shared_ptr<Sheet>(new Sheet(world, bands->Size(), bands->Format(), bands->Colours()))
                                     : nullptr;
    if (!error.isEmpty())
        return nullptr;
    // Qt's reader holds the image whole: the header's size is checked first, and the reader
    // itself refuses to allocate past the limit for what its header does not tell.
    QImageReader::setAllocationLimit(guard.DecoderLimitMb());
    GuardedFile file(imagePath, guard);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(name, file.errorString());
        return nullptr;
    }
    QImageReader reader(&file);
    if (const QSize claimed = reader.size(); claimed.isValid()) {
        const QImage::Format format = reader.imageFormat();
        const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
        if (const auto refused = guard.Refusal(claimed, bits)) {
            error = QStringLiteral("%1: %2").arg(name, *refused);
            return nullptr;
        }
        if (!placed(claimed))
            return nullptr;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        const QString reason = guard.Stopped() ? ScanGuard::StoppedReason() : reader.errorString();
        error = QStringLiteral("%1: %2").arg(name, reason);
        return nullptr;
    }
    if (!placed(image.size()))
        return nullptr;
    return std::make_shared<Sheet>(std::move(image), world);
}

std::shared_ptr<Sheet> Sheet::Open(const QString& imagePath, QString& error, const Progress& progress,
                                  const ScanGuard& guard)
{
    if (progress)
        progress(0, 0);
    std::unique_ptr<ScanBands> bands;
    std::shared_ptr<Sheet> sheet = Begin(imagePath, error, bands, std::nullopt, guard);
    while (sheet && !sheet->Complete()) {
        if (!sheet->ReadBand(*bands, error))
            return nullptr;
        if (progress)
            progress(sheet->RowsRead(), sheet->Image().height());
    }
    return sheet;
}

Sheet::Sheet(QImage image, const WorldFile& world, const Progress& progress) : imageToMap_(FromWorldFile(world))
{
    // The pixels stay as scanned, at the depth they were read at.
    if (image.format() == QImage::Format_Indexed8 && GreyPalette(image))
        image.convertTo(QImage::Format_Grayscale8);
    levels_.push_back(std::move(image));
    AddCopies();
    rowsRead_ = levels_.front().height();
    if (levels_.size() > 1) {
        const int band = kBandRows << shift_;
        for (int top = 0; top < levels_.front().height(); top += band) {
            ShrinkBand(top, std::min(band, levels_.front().height() - top));
            if (progress)
                progress(copyRows_, levels_[1].height());
        }
    }
    MakeSmallerCopies();
    complete_ = true;
}

Sheet::Sheet(const WorldFile& world, QSize size, QImage::Format format, const QList<QRgb>& colours)
    : imageToMap_(FromWorldFile(world))
{
    QImage image(size, format);
    if (format == QImage::Format_Indexed8)
        image.setColorTable(colours);
    levels_.push_back(std::move(image));
    AddCopies();
}

void Sheet::AddCopies()
{
    const QImage& scan = levels_.front();
    if (!scan.isNull() && (scan.width() > kSmallestLevel || scan.height() > kSmallestLevel)) {
        const QImage::Format format = CopyFormat(scan);
        const int copyDepth = QImage::toPixelFormat(format).bitsPerPixel();
        shift_ = 1;
        while (((scan.width() >> shift_) * qsizetype{scan.height() >> shift_} * copyDepth) * kFirstCopyShare >
               scan.width() * qsizetype{scan.height()} * scan.depth())
            ++shift_;
        QSize size(std::max(1, scan.width() >> shift_), std::max(1, scan.height() >> shift_));
        levels_.emplace_back(size, format);
        while (size.width() > kSmallestLevel || size.height() > kSmallestLevel) {
            size = QSize(std::max(1, size.width() / 2), std::max(1, size.height() / 2));
            levels_.emplace_back(size, format);
        }
    }
    for (QImage& level : levels_)
        bits_.push_back(level.bits());
}

bool Sheet::ReadBand(ScanBands& bands, QString& error)
{
    const QImage& scan = levels_.front();
    // Before anything else: a null image has no rows, and would count as read to the end.
    if (scan.isNull()) {
        error = QStringLiteral("the scan is too large to be held");
        return false;
    }
    const int top = rowsRead_.load(std::memory_order_relaxed);
    if (top >= scan.height())
        return true;
    // A band makes whole rows of the first copy.
    const int rows = std::min(levels_.size() > 1 ? kBandRows << shift_ : scan.height(), scan.height() - top);
    if (!bands.Read(top, rows, bits_[0] + top * scan.bytesPerLine(), scan.bytesPerLine(), error))
        return false;
    rowsRead_.store(top + rows, std::memory_order_release);
    if (levels_.size() > 1)
        ShrinkBand(top, rows);
    if (top + rows == scan.height()) {
        MakeSmallerCopies();
        complete_.store(true, std::memory_order_release);
    }
    return true;
}

void Sheet::ShrinkBand(int top, int rows)
{
    const QImage& scan = levels_.front();
    const QImage& copy = levels_[1];
    const int row = top >> shift_;
    const int copyRows = std::min(kBandRows, copy.height() - row);
    if (copyRows <= 0 || copy.isNull())
        return;
    if (AverageBand(scan, top, rows, shift_, bits_[1] + row * copy.bytesPerLine(), copy.bytesPerLine(), copy.width(), copyRows)) {
        copyRows_.store(row + copyRows, std::memory_order_release);
        return;
    }
    const QImage part = scan.copy(0, top, scan.width(), rows)
                            .scaled(copy.width(), copyRows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(copy.format());
    for (int y = 0; y < copyRows; ++y)
        std::memcpy(bits_[1] + (row + y) * copy.bytesPerLine(), part.constScanLine(y), static_cast<std::size_t>(copy.bytesPerLine()));
    copyRows_.store(row + copyRows, std::memory_order_release);
}

void Sheet::MakeSmallerCopies()
{
    for (std::size_t level = 2; level < levels_.size(); ++level) {
        const QImage& into = levels_[level];
        // A grey copy is halved in place: Qt's smooth scaling would widen it to 32 bits first.
        if (AverageBand(levels_[level - 1], 0, levels_[level - 1].height(), 1, bits_[level], into.bytesPerLine(), into.width(),
                        into.height()))
            continue;
        const QImage made =
            levels_[level - 1].scaled(into.width(), into.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < into.height(); ++y)
            std::memcpy(bits_[level] + y * into.bytesPerLine(), made.constScanLine(y), static_cast<std::size_t>(into.bytesPerLine()));
    }
}

qsizetype Sheet::Bytes() const
{
    qsizetype bytes = 0;
    for (const QImage& level : levels_)
        bytes += level.sizeInBytes();
    return bytes;
}

double Sheet::PixelSize() const { return std::hypot(imageToMap_.m11(), imageToMap_.m12()); }

void Sheet::Draw(QPainter& painter, const QTransform& mapToDevice, const QRectF& target) const
{
    const QTransform imageToDevice = imageToMap_ * mapToDevice;
    // Device pixels per image pixel, the smaller of the two axes.
    const double zoom = std::min(std::hypot(imageToDevice.m11(), imageToDevice.m12()),
                                 std::hypot(imageToDevice.m21(), imageToDevice.m22()));
    // The smallest copy that still has a pixel for every device pixel.
    const auto shrinking = [this](std::size_t level) {
        return static_cast<double>(Image().width()) / levels_[level].width();
    };
    // While the scan is read only the image and the first copy have rows.
    const bool complete = Complete();
    const std::size_t usable = complete ? levels_.size() : std::min<std::size_t>(levels_.size(), 2);
    std::size_t level = 0;
    while (level + 1 < usable && zoom * shrinking(level + 1) <= 1.0)
        ++level;
    const QImage& copy = levels_[level];
    const int ready = complete ? copy.height() : level == 0 ? RowsRead() : copyRows_.load(std::memory_order_acquire);
    const QTransform copyToImage = QTransform::fromScale(static_cast<double>(Image().width()) / copy.width(),
                                                         static_cast<double>(Image().height()) / copy.height());
    const QTransform copyToDevice = copyToImage * imageToDevice;
    bool invertible = false;
    const QTransform deviceToCopy = copyToDevice.inverted(&invertible);
    if (!invertible)
        return;
    // Only the part that shows, with a pixel to spare for the filter at the edges.
    const QRectF visible = deviceToCopy.mapRect(target).adjusted(-1, -1, 1, 1) & QRectF(0, 0, copy.width(), ready);
    if (visible.isEmpty())
        return;
    const QRect source = visible.toAlignedRect();

    painter.save();
    painter.setTransform(copyToDevice);
    // Below two device pixels per scanned pixel the filter smooths; above, the scan's own
    // pixels show, as a magnifier would.
    const double copyZoom = zoom * shrinking(level);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, copyZoom < 2.0);
    painter.drawImage(QRectF(source), copy, QRectF(source));
    painter.restore();
}

}  // namespace sis
