#pragma once
// samples/README.md: what the sample sheet is, with every number it gives (the scan's size, the
// world file, the corners, the end points, the segments) taken from the design and the frame
// that the world file and the JSON are written from, so that the three cannot disagree.

#include "image_frame.h"
#include "sheet_design.h"

#include <string>

namespace sample {

std::string ReadmeText(const SampleGeometry& sheet, const ImageFrame& frame);

}  // namespace sample
