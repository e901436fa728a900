/*
 * Maps ground elevation to a tint and reduces the finished drawing to an indexed image. The
 * palette is collected from the colour constants on each call. Strokes are drawn with soft edges
 * over a tint or the paper, so the stepped blends give those edge pixels a close match.
 */
#include "sheet_colours.h"

#include <algorithm>
#include <cmath>

namespace sample {
namespace {

constexpr int kBlendSteps = 7;  // between two colours, the ends not counted

// Each channel is rounded separately: at t = 0.5 a red of 252 against 25 gives 138.5, stored as
// 139.
QRgb Blend(const QColor& a, const QColor& b, double t)
{
    return qRgb(static_cast<int>(std::lround(a.red() + t * (b.red() - a.red()))),
                static_cast<int>(std::lround(a.green() + t * (b.green() - a.green()))),
                static_cast<int>(std::lround(a.blue() + t * (b.blue() - a.blue()))));
}

}  // namespace

QRgb TintFor(double elevation)
{
    // 250 m falls in band 2; ground below zero takes band 0, and 600 m or more stays in band 5.
    const int band = std::clamp(static_cast<int>(std::floor(elevation / 100)), 0, static_cast<int>(kTints.size()) - 1);
    return kTints[static_cast<std::size_t>(band)].rgb();
}

QImage ToSheetPalette(const QImage& image)
{
    QList<QRgb> palette;
    const auto add = [&palette](QRgb colour) {
        if (!palette.contains(colour))
            palette.push_back(colour);
    };
    const std::array<QColor, 5> strokes = {kInk, kWater, kContour, kIndexContour, kHalo};
    std::vector<QColor> grounds(kTints.begin(), kTints.end());
    grounds.push_back(kPaper);
    for (const QColor& ground : grounds) {
        add(ground.rgb());
        for (const QColor& stroke : strokes)
            for (int step = 1; step <= kBlendSteps; ++step)
                add(Blend(ground, stroke, static_cast<double>(step) / (kBlendSteps + 1)));
    }
    for (const QColor& stroke : strokes)
        add(stroke.rgb());
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace sample
