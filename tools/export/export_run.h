#pragma once
// sorvanta-export's work: the files read once to be checked as sorvanta-check checks them and to
// join their sheets into one network (edge end points matched as the checker matches them) and
// count its orders, then read again and written out feature by feature, so only the network, not the
// sheets, stays in memory. The output is written aside and moved into place when complete.

#include "tools/export/ogr_output.h"

#include "crs/crs_names.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_file.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace exporting {

struct ExportOptions {
    sheets::CheckOptions check;
    crs::ConversionSettings conversion;
    std::string output;
    Format format = Format::GeoPackage;
    bool overwrite = false;  // replace an output in the way that is not an export's
    bool force = false;      // export despite the checker's errors
    bool rfc7946 = true;     // GeoJSON in WGS 84 with no CRS member; else on the first sheet's datum
    unsigned jobs = 0;       // files read and their features made at once; 0: one a usable core
};

// Writes the features; messages gets the checker's findings and the reasons of a failure in the
// checker's form. Returns the
// exit status: 0 written; 1 the checker found errors (nothing written unless `force`); 2 a file
// could not be read as a dataset, its coordinate system is unknown or its positions impossible,
// or the output was refused (a database, another program's output); 3 the output could not be
// written. Whatever the status, an old output is left whole unless it is replaced by a new one.
int Export(const std::vector<sheets::SheetFile>& files, const ExportOptions& options, std::ostream& messages);

// Why nothing may be written at `output` (whose files `place` are): the exit status, its reason
// told as `program`'s; nullopt when it may be.
std::optional<int> RefusePlace(const std::string& output, const OutputFiles& place, bool overwrite, const char* program,
                               std::ostream& messages);

// The features `write` adds written aside and moved into place once complete. `write` returns 0
// when it added them all, -1 when GDAL refused one, or an exit status (its reason told). Returns
// 0, that status, or 3 when the output could not be written.
int WriteAside(const OutputFiles& place, const sheets::Datum& common, bool rfc7946, const char* program, std::ostream& messages,
               const std::function<int(OgrOutput&)>& write);

}  // namespace exporting
