#pragma once
// A scanned sheet as the map window shows it: the image as read, placed in map coordinates by
// its world file, with smaller copies for drawing it zoomed out. The image keeps the depth it
// was read at (a grey or palette scan stays 8-bit) and the copies together take at most a
// twelfth of its bytes. Nothing is written back.

#include "sis/app/world_file.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <vector>

namespace sis {

class Sheet {
public:
    // How far the reading has come: `done` of `total` steps; a total of 0 while the image is
    // decoded, which tells no measure.
    using Progress = std::function<void(int done, int total)>;

    // nullptr, with the reason in error, when the image or its world file cannot be read.
    // Any thread may open a sheet; progress is reported on that thread.
    static std::unique_ptr<Sheet> Open(const QString& imagePath, QString& error, const Progress& progress = {});
    Sheet(QImage image, const WorldFile& world, const Progress& progress = {});

    const QImage& Image() const { return levels_.front(); }
    // Image coordinates take the pixel (column, row) as the square [column, column + 1) x
    // [row, row + 1); the world file places its centre.
    const QTransform& ImageToMap() const { return imageToMap_; }
    QPointF PixelCentre(int column, int row) const { return imageToMap_.map(QPointF(column + 0.5, row + 0.5)); }
    QRectF MapBounds() const { return imageToMap_.mapRect(QRectF(QPointF(0, 0), QSizeF(Image().size()))); }
    // Map units per image pixel along the columns.
    double PixelSize() const;

    // What the image and its copies take in memory.
    qsizetype Bytes() const;

    // Draws the part of the sheet inside `target` (device pixels) through `mapToDevice`.
    void Draw(QPainter& painter, const QTransform& mapToDevice, const QRectF& target) const;

private:
    // The image, then copies of it at halvings down to about a screen's size, the first one
    // small enough to keep the copies within a twelfth of the image's bytes.
    std::vector<QImage> levels_;
    QTransform imageToMap_;
};

}  // namespace sis
