/*
 * Reads the input as a dataset file and holds the result to rules that apply whatever the bytes
 * are, ending with an exact round trip through the writer. The checks run in a fixed order and the
 * first failure is the one reported.
 */
#include "dataset_harness.h"

#include "dataset/dataset_file.h"
#include "dataset/dataset_reader.h"

#include <algorithm>

namespace dataset_fuzz {

DatasetRun RunDatasetInput(std::string_view bytes)
{
    DatasetRun run;
    const dataset::ReadResult result = dataset::ReadDataset(bytes);
    run.read = result.sheet.has_value();
    run.findings = result.findings.size();
    // The two sides are equal in just the two wrong cases: a sheet with findings, and neither of
    // them.
    if (run.read == !result.findings.empty()) {
        run.broken = "a sheet came out with findings, or none without";
        return run;
    }
    if (result.findings.size() > dataset::kMaxFindings + 1) {
        run.broken = "more findings than the bound";
        return run;
    }
    const auto lineFeeds = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    for (const dataset::Finding& finding : result.findings) {
        // A file cut short has one line past its last LF; a missing section is looked for one further.
        if (finding.line < 0 || finding.line > lineFeeds + 2 || finding.column < 0 || finding.message.empty() ||
            (finding.line == 0 && finding.column != 0)) {
            run.broken = "a finding names no place in the file: line " + std::to_string(finding.line) + ", column " +
                         std::to_string(finding.column) + ": " + finding.message;
            return run;
        }
    }
    if (run.read && dataset::DatasetFileBytes(dataset::ContentOf(*result.sheet)) != bytes)
        run.broken = "the sheet read is not written back into the same bytes";
    return run;
}

}  // namespace dataset_fuzz
