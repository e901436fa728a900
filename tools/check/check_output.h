#pragma once
// The checker's findings as people and editors read them ("FILE:LINE:COLUMN: error: message",
// the form of compilers) and as machines do (JSON).

#include "sheets/check_run.h"

#include <string>

namespace check {

// The place as far as it is known: "FILE:LINE:COLUMN: ", "FILE:LINE: " or "FILE: ".
std::string FindingLine(const sheets::FileFinding& found);

// {"status": N, "findings": [{"file", "line", "column", "severity", "message"}, ...]}; line and
// column are 0 where the finding is about the whole file or line.
std::string FindingsJson(const sheets::CheckReport& report);

}  // namespace check
