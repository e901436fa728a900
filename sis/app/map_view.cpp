/*
 * Converts between screen pixels and map units around one centre and scale, turning y over on the
 * way. Set keeps the scale above zero, so the divisions here hold; zooming and fitting both go
 * through it.
 */
#include "sis/app/map_view.h"

#include <algorithm>

namespace sis {
namespace {

constexpr double kMetresPerInch = 0.0254;

}  // namespace

void MapView::Set(QPointF centre, double unitsPerPixel)
{
    centre_ = centre;
    unitsPerPixel_ = std::clamp(unitsPerPixel, kMinUnitsPerPixel, kMaxUnitsPerPixel);
}

QPointF MapView::ScreenToMap(QPointF screen) const
{
    return {centre_.x() + (screen.x() - size_.width() / 2.0) * unitsPerPixel_,
            centre_.y() - (screen.y() - size_.height() / 2.0) * unitsPerPixel_};
}

QPointF MapView::MapToScreen(QPointF map) const
{
    return {size_.width() / 2.0 + (map.x() - centre_.x()) / unitsPerPixel_,
            size_.height() / 2.0 - (map.y() - centre_.y()) / unitsPerPixel_};
}

QTransform MapView::MapToScreenTransform() const
{
    const double s = 1.0 / unitsPerPixel_;
    return QTransform(s, 0, 0, -s, size_.width() / 2.0 - centre_.x() * s, size_.height() / 2.0 + centre_.y() * s);
}

QRectF MapView::VisibleMap() const
{
    // The bottom left and top right screen corners give a rectangle of positive width and height,
    // with the smallest map y as its top().
    return QRectF(ScreenToMap(QPointF(0, size_.height())), ScreenToMap(QPointF(size_.width(), 0)));
}

void MapView::ZoomAt(QPointF screen, double factor)
{
    const QPointF anchor = ScreenToMap(screen);
    Set(centre_, unitsPerPixel_ / factor);
    // Measured after Set, so the anchor holds even when the scale was clamped. At 100 pixels wide,
    // centre 0, going from 2 to 1 units per pixel at x 75, the anchor is 50, now reads 25, and the
    // centre moves to 25.
    centre_ += anchor - ScreenToMap(screen);
}

void MapView::PanBy(QPointF pixels)
{
    centre_ += QPointF(-pixels.x() * unitsPerPixel_, pixels.y() * unitsPerPixel_);
}

void MapView::Fit(const QRectF& bounds, int marginPixels)
{
    const double width = std::max(1, size_.width() - 2 * marginPixels);
    const double height = std::max(1, size_.height() - 2 * marginPixels);
    // The tighter direction decides: bounds of 1000 x 400 on 200 x 100 usable pixels need 5 and 4
    // units per pixel, so 5 is taken.
    Set(bounds.center(), std::max(bounds.width() / width, bounds.height() / height));
}

double ScaleDenominator(double unitsPerPixel, double dotsPerInch) { return unitsPerPixel * dotsPerInch / kMetresPerInch; }

}  // namespace sis
