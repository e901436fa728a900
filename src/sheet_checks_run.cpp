/*
 * Puts one sheet's bytes through a whole CheckRun and keeps the findings alone, without the file
 * name or the status.
 */
#include "sheet_checks_run.h"

#include "sheets/check_run.h"

#include <utility>

namespace program {

std::vector<dataset::Finding> RunSheetChecks(std::string_view bytes)
{
    sheets::CheckRun run;
    run.AddBytes("sheet", bytes);
    std::vector<dataset::Finding> findings;
    for (sheets::FileFinding& found : run.Finish().findings)
        findings.push_back(std::move(found.finding));
    return findings;
}

}  // namespace program
