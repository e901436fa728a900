#include "sis/engine/click_position.h"

#include "sis/engine/number_text.h"

#include <cmath>

namespace sis {
namespace {

constexpr int kSignificantDigits = 15;

// Dividing by the exact step count gives the double nearest to the decimal millimetre value;
// + 0.0 turns the -0 of a small negative value into 0.
double ToResolution(double value) { return std::round(value * kResolutionStepsPerUnit) / kResolutionStepsPerUnit + 0.0; }

}  // namespace

ReportedPosition ReportClick(const MapModel& map, double x, double y, double snapDistance, const SheetFrame* frame)
{
    if (const Item* point = map.NearestPoint(x, y, snapDistance))
        return {point->vertices[0], point};
    if (frame) {
        if (const auto snap = SnapToFrame(*frame, x, y, snapDistance)) {
            ReportedPosition onFrame = UnsnappedClick(snap->at.x, snap->at.y);
            onFrame.frameCorner = snap->corner;
            return onFrame;
        }
    }
    return UnsnappedClick(x, y);
}

ReportedPosition UnsnappedClick(double x, double y) { return {{ToResolution(x), ToResolution(y), 0}, nullptr}; }

std::string PositionText(const ReportedPosition& position)
{
    const auto write = [&](double value) {
        return position.snappedTo ? ExactText(value) : SignificantText(value, kSignificantDigits);
    };
    return write(position.at.x) + "," + write(position.at.y) + "," + write(position.at.z);
}

}  // namespace sis
