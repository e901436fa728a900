#pragma once
// Which part of the map a canvas shows: the map position at its centre and the map units per
// screen pixel, north up. Screen y grows downwards, map y upwards.
//
// A screen pixel (i, j) is the square [i, i + 1) x [j, j + 1); a mouse position names the pixel
// it is in, and stands for that pixel's centre.

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace sis {

class MapView {
public:
    static constexpr double kMinUnitsPerPixel = 1e-4;
    static constexpr double kMaxUnitsPerPixel = 1e7;

    QPointF Centre() const { return centre_; }
    double UnitsPerPixel() const { return unitsPerPixel_; }
    QSize Size() const { return size_; }

    void Resize(QSize size) { size_ = size; }
    void Set(QPointF centre, double unitsPerPixel);

    QPointF ScreenToMap(QPointF screen) const;
    QPointF MapToScreen(QPointF map) const;
    // Where on the screen a mouse at this widget position points: the centre of its pixel.
    static QPointF MousePoint(QPoint mouse) { return QPointF(mouse) + QPointF(0.5, 0.5); }
    QPointF MouseToMap(QPoint mouse) const { return ScreenToMap(MousePoint(mouse)); }
    QTransform MapToScreenTransform() const;
    QRectF VisibleMap() const;

    // Zooms by `factor` (above 1 enlarges) keeping the map position under `screen` in place.
    void ZoomAt(QPointF screen, double factor);
    // Moves the picture by this many pixels (the map moves with the mouse).
    void PanBy(QPointF pixels);
    // The whole of `bounds` in view with `marginPixels` to spare on every side.
    void Fit(const QRectF& bounds, int marginPixels);

private:
    QPointF centre_{0, 0};
    double unitsPerPixel_ = 1;
    QSize size_{1, 1};
};

// The 1 : N of the view on a screen with this many pixels per inch.
double ScaleDenominator(double unitsPerPixel, double dotsPerInch);

}  // namespace sis
