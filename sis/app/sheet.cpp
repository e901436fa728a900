#include "sis/app/sheet.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sis {
namespace {

// A copy this small is drawn whole without trouble: no smaller one is made.
constexpr int kSmallestLevel = 512;
// Scans run to hundreds of megapixels; Qt's default limit (256 MB) would refuse them.
constexpr int kAllocationLimitMb = 4096;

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

// The format the copies are kept in: grey stays grey; anything else becomes what the painter
// smooths and draws fastest.
QImage::Format CopyFormat(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale8)
        return QImage::Format_Grayscale8;
    return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// The image at 1/2^shift, made band by band.
QImage Shrunk(const QImage& image, int shift, QImage::Format format, const Sheet::Progress& progress)
{
    const int factor = 1 << shift;
    const int width = std::max(1, image.width() >> shift), height = std::max(1, image.height() >> shift);
    QImage copy(width, height, format);
    if (copy.isNull())
        return copy;
    const int band = kBandRows * factor;
    for (int top = 0, row = 0; top < image.height() && row < height; top += band) {
        const int rows = std::min(kBandRows, height - row);
        const QImage part = image.copy(0, top, image.width(), std::min(band, image.height() - top))
                                .scaled(width, rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(format);
        for (int y = 0; y < rows; ++y)
            std::memcpy(copy.scanLine(row + y), part.constScanLine(y), static_cast<std::size_t>(copy.bytesPerLine()));
        row += rows;
        if (progress)
            progress(row, height);
    }
    return copy;
}

}  // namespace

std::unique_ptr<Sheet> Sheet::Open(const QString& imagePath, QString& error, const Progress& progress)
{
    const std::filesystem::path path = imagePath.toStdString();
    const auto worldPath = FindWorldFile(path);
    if (!worldPath) {
        QStringList looked;
        for (const std::string& extension : WorldFileExtensions(path))
            looked << QString::fromStdString(extension);
        error = QStringLiteral("%1 has no world file beside it (%2).").arg(QFileInfo(imagePath).fileName(), looked.join(", "));
        return nullptr;
    }
    std::string worldError;
    const auto world = ReadWorldFile(*worldPath, worldError);
    if (!world) {
        error = QString::fromStdString(worldPath->filename().string() + ": " + worldError);
        return nullptr;
    }
    if (progress)
        progress(0, 0);
    // Once, for every reading thread.
    [[maybe_unused]] static const bool limited = (QImageReader::setAllocationLimit(kAllocationLimitMb), true);
    QImageReader reader(imagePath);
    QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("%1: %2").arg(QFileInfo(imagePath).fileName(), reader.errorString());
        return nullptr;
    }
    return std::make_unique<Sheet>(std::move(image), *world, progress);
}

Sheet::Sheet(QImage image, const WorldFile& world, const Progress& progress) : imageToMap_(FromWorldFile(world))
{
    // The pixels stay as scanned, at the depth they were read at.
    if (image.format() == QImage::Format_Indexed8 && GreyPalette(image))
        image.convertTo(QImage::Format_Grayscale8);
    levels_.push_back(std::move(image));
    const QImage& scan = levels_.front();
    if (scan.width() <= kSmallestLevel && scan.height() <= kSmallestLevel)
        return;
    const QImage::Format format = CopyFormat(scan);
    const int copyDepth = QImage::toPixelFormat(format).bitsPerPixel();
    int shift = 1;
    while (((scan.width() >> shift) * qsizetype{scan.height() >> shift} * copyDepth) * kFirstCopyShare >
           scan.width() * qsizetype{scan.height()} * scan.depth())
        ++shift;
    levels_.push_back(Shrunk(scan, shift, format, progress));
    while (levels_.back().width() > kSmallestLevel || levels_.back().height() > kSmallestLevel) {
        const QImage& last = levels_.back();
        levels_.push_back(last.scaled(std::max(1, last.width() / 2), std::max(1, last.height() / 2), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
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
    std::size_t level = 0;
    while (level + 1 < levels_.size() && zoom * shrinking(level + 1) <= 1.0)
        ++level;
    const QImage& copy = levels_[level];
    const QTransform copyToImage = QTransform::fromScale(static_cast<double>(Image().width()) / copy.width(),
                                                         static_cast<double>(Image().height()) / copy.height());
    const QTransform copyToDevice = copyToImage * imageToDevice;
    bool invertible = false;
    const QTransform deviceToCopy = copyToDevice.inverted(&invertible);
    if (!invertible)
        return;
    // Only the part that shows, with a pixel to spare for the filter at the edges.
    const QRectF visible = deviceToCopy.mapRect(target).adjusted(-1, -1, 1, 1) & QRectF(QPointF(0, 0), QSizeF(copy.size()));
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
