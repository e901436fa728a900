#pragma once
// The texts written beside the image: its world file, and the JSON of the true geometry that
// end-to-end tests read. Both are fixed by the design alone, byte for byte.

#include "image_frame.h"
#include "sheet_design.h"

#include <string>

namespace sample {

inline constexpr const char* kBaseName = "sample-sheet";

std::string WorldFileText(const ImageFrame& frame);
std::string GeometryJson(const SampleGeometry& sheet, const ImageFrame& frame);

}  // namespace sample
