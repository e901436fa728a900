#pragma once
// A scanned sheet as the map window shows it: the image as read, placed in map coordinates by
// its world file, with halved copies for drawing it zoomed out. Nothing is written back.

#include "sis/app/world_file.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

namespace sis {

class Sheet {
public:
    // nullptr, with the reason in error, when the image or its world file cannot be read.
    static std::unique_ptr<Sheet> Open(const QString& imagePath, QString& error);
    Sheet(QImage image, const WorldFile& world);

    const QImage& Image() const { return levels_.front(); }
    // Image coordinates take the pixel (column, row) as the square [column, column + 1) x
    // [row, row + 1); the world file places its centre.
    const QTransform& ImageToMap() const { return imageToMap_; }
    QPointF PixelCentre(int column, int row) const { return imageToMap_.map(QPointF(column + 0.5, row + 0.5)); }
    QRectF MapBounds() const { return imageToMap_.mapRect(QRectF(QPointF(0, 0), QSizeF(Image().size()))); }
    // Map units per image pixel along the columns.
    double PixelSize() const;

    // Draws the part of the sheet inside `target` (device pixels) through `mapToDevice`.
    void Draw(QPainter& painter, const QTransform& mapToDevice, const QRectF& target) const;

private:
    // Halved copies (levels_[k] is 1/2^k of the image) down to about a screen's size.
    std::vector<QImage> levels_;
    QTransform imageToMap_;
};

}  // namespace sis
