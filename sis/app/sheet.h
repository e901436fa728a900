#pragma once
// A scanned sheet as the map window shows it: the image as read, placed in map coordinates by
// its world file (or, without one, by its own georeference), with smaller copies for drawing it zoomed out. The image keeps the depth it
// was read at (a grey or palette scan stays 8-bit) and the copies together take at most a
// twelfth of its bytes. Nothing is written back.
//
// A scan that can be read in bands (see scan_bands.h) is shown as it is read: one thread reads
// band after band, top to bottom, and makes the first copy's rows from each, while others draw
// what has been read so far. Until the last band the smaller copies are not made, and drawing
// takes the image or the first copy.

#include "sis/app/scan_guard.h"
#include "sis/app/world_file.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sis {

class ScanBands;

class Sheet {
public:
    // How far the reading has come: `done` of `total` steps; a total of 0 while the image is
    // decoded, which tells no measure.
    using Progress = std::function<void(int done, int total)>;

    // Read whole; nullptr, with the reason in error, when the image or its world file cannot be
    // read or the guard refuses the scan. Any thread may open a sheet; progress is reported on
    // that thread.
    static std::shared_ptr<Sheet> Open(const QString& imagePath, QString& error, const Progress& progress = {},
                                       const ScanGuard& guard = ScanGuard{});
    // The sheet with its world file read and its scan opened in `bands`, no row read yet (see
    // ReadBand); or, for a scan that cannot be read in bands, read whole (`bands` stays empty).
    // nullptr, with the reason in error, as Open.
    // With a `placement`, the scan is placed by it instead (a scan being placed, in pixels).
    static std::shared_ptr<Sheet> Begin(const QString& imagePath, QString& error, std::unique_ptr<ScanBands>& bands,
                                        const std::optional<WorldFile>& placement = std::nullopt,
                                        const ScanGuard& guard = ScanGuard{});
    Sheet(QImage image, const WorldFile& world, const Progress& progress = {});
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Reads the next band of rows and makes the first copy's rows from it, and after the last
    // band the other copies; false, with the reason, when the scan cannot be read there. One
    // thread reads while others draw: it writes only rows not yet counted in RowsRead.
    bool ReadBand(ScanBands& bands, QString& error);
    // How many of the scan's rows are read, from the top.
    int RowsRead() const { return rowsRead_.load(std::memory_order_acquire); }
    // Every row read and every copy made.
    bool Complete() const { return complete_.load(std::memory_order_acquire); }

    const QImage& Image() const { return levels_.front(); }
    // Image coordinates take the pixel (column, row) as the square [column, column + 1) x
    // [row, row + 1); the world file places its centre.
    const QTransform& ImageToMap() const { return imageToMap_; }
    QPointF PixelCentre(int column, int row) const { return imageToMap_.map(QPointF(column + 0.5, row + 0.5)); }
    QRectF MapBounds() const { return imageToMap_.mapRect(QRectF(QPointF(0, 0), QSizeF(Image().size()))); }
    // Map units per image pixel along the columns.
    double PixelSize() const;

    // The coordinate system the scan's own georeference names (see scan_bands.h): empty for a
    // scan placed by a world file, which says none, or a georeference that does not say.
    struct Crs {
        QString name;
        std::string wkt;
    };
    const Crs& OwnCrs() const { return crs_; }

    // What the image and its copies take in memory.
    qsizetype Bytes() const;

    // Draws the part of the sheet inside `target` (device pixels) through `mapToDevice`.
    void Draw(QPainter& painter, const QTransform& mapToDevice, const QRectF& target) const;

private:
    static std::shared_ptr<Sheet> Read(const QString& imagePath, const WorldFile& world, QString& error,
                                       std::unique_ptr<ScanBands>& bands, const ScanGuard& guard);
    // The image's place on the map; the image and its copies (see levels_) made at their sizes,
    // their pixels not yet read.
    Sheet(const WorldFile& world, QSize size, QImage::Format format, const QList<QRgb>& colours);
    // The sizes of the copies of an image of that size and format.
    void AddCopies();
    // The first copy's rows made from the image's rows read so far.
    void ShrinkBand(int top, int rows);
    // The copies after the first, each from the one before.
    void MakeSmallerCopies();

    // The image, then copies of it at halvings down to about a screen's size, the first one
    // small enough to keep the copies within a twelfth of the image's bytes. Made at their
    // sizes at once and never replaced, so that drawing may read them while they are filled
    // (through `bits_`, taken before any other thread saw them).
    std::vector<QImage> levels_;
    std::vector<uchar*> bits_;
    // The first copy is at 1 / 2^shift_.
    int shift_ = 0;
    QTransform imageToMap_;
    std::atomic<int> rowsRead_{0};
    std::atomic<int> copyRows_{0};
    std::atomic<bool> complete_{false};
    Crs crs_;
};

}  // namespace sis
