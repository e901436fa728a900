#pragma once
// The tracer's view of a QImage at the depths the map window keeps a scan at; the only place
// the tracer meets Qt, kept out of its plain core.

#include "sis/trace/tracer.h"

#include <QImage>
#include <QPointF>
#include <QTransform>

#include <optional>

namespace sis::trace {

// A view over `image`'s own pixels (which must outlive it); nullopt for a format the tracer
// does not read.
inline std::optional<ImageView> ViewOf(const QImage& image) {
    ImageView view;
    switch (image.format()) {
    case QImage::Format_Indexed8: view.format = PixelFormat::Palette8; break;
    case QImage::Format_Grayscale8: view.format = PixelFormat::Grey8; break;
    case QImage::Format_Grayscale16: view.format = PixelFormat::Grey16; break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: view.format = PixelFormat::Rgb32; break;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied: view.format = PixelFormat::Rgba64; break;
    default: return std::nullopt;
    }
    view.bits = image.constBits();
    view.bytesPerLine = image.bytesPerLine();
    view.width = image.width();
    view.height = image.height();
    if (view.format == PixelFormat::Palette8) {
        // A QList's colours lie in one block; the image holds its colour table.
        const auto& colours = image.colorTable();
        view.palette = colours.constData();
        view.paletteSize = static_cast<int>(colours.size());
    }
    return view;
}

// The world file's numbers of a placing that maps pixel corners (pixel (column, row) the square
// from (column, row) to (column + 1, row + 1)), as the map window's sheet places its image: the
// tracer's transform gives the pixels' centres.
inline Transform TransformOf(const QTransform& imageToMap)
{
    const QPointF centre = imageToMap.map(QPointF(0.5, 0.5));
    return {imageToMap.m11(), imageToMap.m12(), imageToMap.m21(), imageToMap.m22(), centre.x(), centre.y()};
}

}  // namespace sis::trace
