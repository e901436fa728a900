#pragma once
// The main window's sheet checks: the checker's own run over one sheet's bytes.

#include "dataset/finding.h"

#include <string_view>
#include <vector>

namespace program {

std::vector<dataset::Finding> CheckSheetBytes(std::string_view bytes);

}  // namespace program
