/*
 * Draws the vertical and then the horizontal grid lines with their labels, at a round step taken
 * from the view's scale so that neighbours stay about 90 pixels apart or more.
 */
#include "sis/app/grid_painter.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace sis {
namespace {

constexpr double kLeastPixelsBetweenLines = 90;
constexpr int kLabelMargin = 4;

QString Label(double value, double step)
{
    // Step 0.5 has a floored logarithm of -1 and gets one decimal; step 20 gives -1 after the sign
    // change, raised to 0.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step))));
    return QString::number(value + 0.0, 'f', decimals);  // + 0.0: no "-0"
}

// The axes themselves stand out.
QColor LineColour(long long stepsFromAxis) { return stepsFromAxis == 0 ? QColor(150, 150, 150) : QColor(215, 215, 215); }

}  // namespace

// Needs a positive value. For 37 the power is 10; 10 and 20 are too small, so 50 comes back.
double RoundGridStep(double least)
{
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= least * (1 - 1e-12))
            return factor * power;
    return 10 * power;
}

void PaintGrid(QPainter& painter, const MapView& view, const QFont& font)
{
    const double step = RoundGridStep(kLeastPixelsBetweenLines * view.UnitsPerPixel());
    const QRectF visible = view.VisibleMap();
    const QSize size = view.Size();
    const QFontMetrics metrics(font);
    painter.save();
    painter.setFont(font);
    // Counting steps rather than adding them up keeps the labels round.
    for (auto i = static_cast<long long>(std::ceil(visible.left() / step)); i * step <= visible.right(); ++i) {
        const double x = static_cast<double>(i) * step;
        // The half pixel centres the thin line on one pixel column instead of straddling two.
        const double sx = std::round(view.MapToScreen(QPointF(x, 0)).x()) + 0.5;
        painter.setPen(LineColour(i));
        painter.drawLine(QPointF(sx, 0), QPointF(sx, size.height()));
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QPointF(sx + kLabelMargin, size.height() - kLabelMargin - metrics.descent()), Label(x, step));
    }
    for (auto i = static_cast<long long>(std::ceil(visible.top() / step)); i * step <= visible.bottom(); ++i) {
        const double y = static_cast<double>(i) * step;
        const double sy = std::round(view.MapToScreen(QPointF(0, y)).y()) + 0.5;
        painter.setPen(LineColour(i));
        painter.drawLine(QPointF(0, sy), QPointF(size.width(), sy));
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QPointF(kLabelMargin, sy - kLabelMargin), Label(y, step));
    }
    painter.restore();
}

}  // namespace sis
