#pragma once
// What the sheet checks find in a dataset's bytes, as the program composes them (the sheets'
// library where the build has it); the main window lists their findings.

#include "dataset/finding.h"

#include <functional>
#include <string_view>
#include <vector>

namespace shell {

using SheetChecks = std::function<std::vector<dataset::Finding>(std::string_view bytes)>;

}  // namespace shell
