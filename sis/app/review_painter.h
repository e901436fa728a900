#pragma once
// How a saved dataset looks over its sheet, under the wizard's own items: the sheet's corners as
// a dashed frame, each segment in blue as wide as its Strahler order, each end point by where its
// location code puts it (a round mark inside the sheet, a square on an edge, a diamond on a
// corner) with its number, and each place with findings of the checker as one ring in the colour
// of the most severe, red for an error and orange for a warning. Sizes are in screen pixels.

#include "sis/review/dataset_review.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <vector>

namespace sis {

inline const QColor kReviewSegmentColour(0, 70, 200);
inline const QColor kReviewErrorColour(220, 0, 0);
inline const QColor kReviewWarningColour(240, 140, 0);

void PaintReview(QPainter& painter, const QTransform& mapToScreen, const review::DatasetReview& review);

// The findings of the place whose ring is nearest to `screen` within its radius, the most severe
// first; none when no ring is.
std::vector<std::size_t> FindingsAt(const review::DatasetReview& review, const QTransform& mapToScreen, QPointF screen);

}  // namespace sis
