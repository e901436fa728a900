#pragma once
// How a saved dataset looks over its sheet, under the wizard's own items: the sheet's corners as
// a dashed frame, each segment in blue as wide as its Strahler order, each end point by where its
// location code puts it (a round mark inside the sheet, a square on an edge, a diamond on a
// corner) with its number, and each finding of the checker as a ring, red for an error and
// orange for a warning. Sizes are in screen pixels.

#include "sis/review/dataset_review.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <optional>

namespace sis {

inline const QColor kReviewSegmentColour(0, 70, 200);
inline const QColor kReviewErrorColour(220, 0, 0);
inline const QColor kReviewWarningColour(240, 140, 0);

void PaintReview(QPainter& painter, const QTransform& mapToScreen, const review::DatasetReview& review);

// The finding whose ring is nearest to `screen` within its radius; nullopt when none is.
std::optional<std::size_t> FindingAt(const review::DatasetReview& review, const QTransform& mapToScreen,
                                     QPointF screen);

}  // namespace sis
