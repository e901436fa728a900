#pragma once
// The checker's own run over one sheet's bytes: what the main window lists for a sheet opened
// again. Linked into the sheet tools module on Linux and into the program itself on Windows.

#include "dataset/finding.h"

#include <string_view>
#include <vector>

namespace program {

std::vector<dataset::Finding> RunSheetChecks(std::string_view bytes);

}  // namespace program
