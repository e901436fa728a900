#pragma once
// The labelled grid of a map without a sheet, so that the axes can be read before a scan is
// opened: lines at a round map distance, about a hundred pixels apart.

#include "sis/app/map_view.h"

#include <QFont>
#include <QPainter>

namespace sis {

// The smallest of 1, 2 or 5 times a power of ten that is at least `least`.
double RoundGridStep(double least);

void PaintGrid(QPainter& painter, const MapView& view, const QFont& font);

}  // namespace sis
