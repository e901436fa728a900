#include "sis/app/sheet.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <cmath>

namespace sis {
namespace {

// A copy this small is drawn whole without trouble: no smaller one is made.
constexpr int kSmallestLevel = 512;
// Scans run to hundreds of megapixels; Qt's default limit (256 MB) would refuse them.
constexpr int kAllocationLimitMb = 4096;

QTransform FromWorldFile(const WorldFile& w)
{
    // (column + 0.5, row + 0.5) -> (c + a column + b row, f + d column + e row)
    return QTransform(w.a, w.d, w.b, w.e, w.c - 0.5 * (w.a + w.b), w.f - 0.5 * (w.d + w.e));
}

}  // namespace

std::unique_ptr<Sheet> Sheet::Open(const QString& imagePath, QString& error)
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
    QImageReader reader(imagePath);
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("%1: %2").arg(QFileInfo(imagePath).fileName(), reader.errorString());
        return nullptr;
    }
    return std::make_unique<Sheet>(std::move(image), *world);
}

Sheet::Sheet(QImage image, const WorldFile& world) : imageToMap_(FromWorldFile(world))
{
    // The formats the raster painter draws fastest; the pixels stay as scanned.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    levels_.push_back(std::move(image));
    while (levels_.back().width() > kSmallestLevel || levels_.back().height() > kSmallestLevel) {
        const QImage& last = levels_.back();
        levels_.push_back(last.scaled(std::max(1, last.width() / 2), std::max(1, last.height() / 2), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
    }
}

double Sheet::PixelSize() const { return std::hypot(imageToMap_.m11(), imageToMap_.m12()); }

void Sheet::Draw(QPainter& painter, const QTransform& mapToDevice, const QRectF& target) const
{
    const QTransform imageToDevice = imageToMap_ * mapToDevice;
    // Device pixels per image pixel, the smaller of the two axes.
    const double zoom = std::min(std::hypot(imageToDevice.m11(), imageToDevice.m12()),
                                 std::hypot(imageToDevice.m21(), imageToDevice.m22()));
    // The smallest copy that still has a pixel for every device pixel.
    std::size_t level = 0;
    while (level + 1 < levels_.size() && zoom * std::pow(2.0, static_cast<double>(level + 1)) <= 1.0)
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
    const double copyZoom = zoom * std::pow(2.0, static_cast<double>(level));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, copyZoom < 2.0);
    painter.drawImage(QRectF(source), copy, QRectF(source));
    painter.restore();
}

}  // namespace sis
