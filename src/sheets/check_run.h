#pragma once
// One run of the checker over the files given: each read and checked as it comes (only its
// edges are kept), then the edges matched across all of them.

#include "sheets/file_finding.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_intake.h"

#include "crs/crs_names.h"
#include "dataset/dataset_reader.h"
#include "dataset/finding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sheets {

struct CheckReport {
    std::vector<FileFinding> findings;  // file by file in the order given, then across the sheets
    int status = 0;                     // 0 clean, 1 findings, 2 a file could not be read as a dataset
};

class CheckRun {
public:
    explicit CheckRun(CheckOptions options = {}, crs::ConversionSettings settings = {});

    // Reads the file (refusing one larger than any dataset unread) and checks it.
    void AddFile(const std::string& path);
    // Checks the bytes of a file named `name`.
    void AddBytes(const std::string& name, std::string_view bytes);

    CheckReport Finish();

private:
    void Add(const std::string& name, dataset::ReadResult read);
    void Unreadable(const std::string& name, std::vector<dataset::Finding> findings);

    CheckOptions options_;
    SheetIntake intake_;
    std::vector<std::string> files_;  // of the sheets whose edges were taken
    CheckReport report_;
};

}  // namespace sheets
