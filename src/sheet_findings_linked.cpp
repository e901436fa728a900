// The main window's sheet checks where the program links the sheets' library itself (Windows,
// whose build has no module to load them from).

#include "sheet_findings.h"

#include "sheet_checks_run.h"

namespace program {

std::vector<dataset::Finding> CheckSheetBytes(std::string_view bytes) { return RunSheetChecks(bytes); }

}  // namespace program
