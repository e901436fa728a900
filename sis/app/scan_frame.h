#pragma once
// The neat line of a sheet's scan, in map coordinates (see sis/engine/frame_finder.h).

#include "sis/engine/frame_finder.h"
#include "sis/engine/sheet_frame.h"

#include <QImage>

#include <optional>

namespace sis {

class Sheet;

// The image's darkness at any of the depths a sheet keeps (grey, palette, colour, 16-bit).
Darkness DarknessOf(const QImage& image);

// nullopt while the sheet is still being read, or when its scan shows no frame.
std::optional<SheetFrame> FrameOfSheet(const Sheet& sheet);

}  // namespace sis
