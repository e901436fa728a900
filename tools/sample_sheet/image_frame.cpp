#include "image_frame.h"

#include <algorithm>
#include <cmath>

namespace sample {
namespace {

constexpr double kSideMargin = 650;  // metres on the ground: 26 mm on paper
constexpr double kTopMargin = 900;   // the title

}  // namespace

ImageFrame FrameAround(const SampleGeometry& sheet)
{
    double minX = sheet.frame.front().x, maxX = minX, minY = sheet.frame.front().y, maxY = minY;
    for (const GridPoint& p : sheet.frame) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    ImageFrame frame;
    // Pixel edges on whole multiples of the pixel size, so the world file's numbers are round.
    frame.left = std::floor((minX - kSideMargin) / frame.pixel) * frame.pixel;
    frame.top = std::ceil((maxY + kTopMargin) / frame.pixel) * frame.pixel;
    frame.width = static_cast<int>(std::ceil((maxX + kSideMargin - frame.left) / frame.pixel));
    frame.height = static_cast<int>(std::ceil((frame.top - (minY - kSideMargin)) / frame.pixel));
    return frame;
}

}  // namespace sample
