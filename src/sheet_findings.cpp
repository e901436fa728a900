/*
 * Passes the bytes to the sheet tools; if these cannot be loaded, the caller gets that as one
 * error finding.
 */
#include "sheet_findings.h"

#include "sheet_tools_calls.h"

namespace program {

std::vector<dataset::Finding> CheckSheetBytes(std::string_view bytes)
{
    std::string error;
    if (const SheetToolCalls* tools = SheetTools(error))
        return tools->check(bytes);
    return {{0, 0, dataset::Severity::Error, "the sheet checks cannot be loaded: " + error}};
}

}  // namespace program
