#pragma once
// One run of the checker over the files given: each read and checked as it comes (only its
// edges and key are kept), then the edges matched across all of them, and the sheets' keys
// compared: a sheet given twice is an error, one missing between two given a warning. A set of
// files may be read and checked on several threads, each file on its own; each is then taken
// into the set in the order given, so the findings are those of one file after another.

#include "sheets/file_finding.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_file.h"
#include "sheets/sheet_intake.h"

#include "crs/crs_names.h"
#include "dataset/dataset_reader.h"
#include "dataset/finding.h"

#include <cstddef>
#include <mutex>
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

    // Reads the file (refusing one larger than any dataset unread) and checks it; `japanDatum`,
    // when given, is its own datum of the Japanese zones.
    void AddFile(const std::string& path, std::optional<crs::JapanDatum> japanDatum = std::nullopt);
    // Checks the bytes of a file named `name`.
    void AddBytes(const std::string& name, std::string_view bytes, std::optional<crs::JapanDatum> japanDatum = std::nullopt);
    // Checks a file read by the caller.
    void AddRead(const std::string& name, const dataset::ReadResult& read,
                 std::optional<crs::JapanDatum> japanDatum = std::nullopt);
    // Reads and checks the files, up to `jobs` at once on threads of their own (0: one a usable
    // core); what comes of it is what AddFile for each in turn gives.
    void AddFiles(const std::vector<SheetFile>& files, unsigned jobs = 0);
    // AddRead in two halves, for a caller that reads on threads of its own: the sheet's own
    // findings, on any thread; then the file taken into the set with them, in the order given.
    std::vector<dataset::Finding> Check(const dataset::ReadResult& read, std::optional<crs::JapanDatum> japanDatum);
    void Take(const std::string& name, const dataset::ReadResult& read, std::optional<crs::JapanDatum> japanDatum,
              std::vector<dataset::Finding> findings);

    CheckReport Finish();

private:
    void Unreadable(const std::string& name, const std::vector<dataset::Finding>& findings);
    // The sheet's datum, as its intake will take it.
    const Datum* DatumFor(const dataset::Sheet& sheet, std::optional<crs::JapanDatum> japanDatum);

    CheckOptions options_;
    SheetIntake intake_;
    std::vector<std::string> files_;  // of the sheets taken, by their index in the intake
    CheckReport report_;
    std::mutex datums_;  // the intake's datums (PROJ's, one thread's at a time), looked up while files are taken
};

}  // namespace sheets
