#pragma once
// sorvanta-export's work: the files read once to join their sheets into one network (edge end
// points matched as sorvanta-check matches them) and count its orders, then read again and
// written out feature by feature, so only the network, not the sheets, stays in memory.

#include "tools/export/ogr_output.h"

#include "crs/crs_names.h"
#include "sheets/sheet_checks.h"

#include <ostream>
#include <string>
#include <vector>

namespace exporting {

struct ExportOptions {
    sheets::CheckOptions check;
    crs::ConversionSettings conversion;
    std::string output;
    Format format = Format::GeoPackage;
};

// Writes the features; messages gets the reasons of a failure in the checker's form. Returns the
// exit status: 0 written, 2 a file could not be read as a dataset or its coordinate system is
// unknown (nothing is written then), 3 GDAL could not write the output.
int Export(const std::vector<std::string>& files, const ExportOptions& options, std::ostream& messages);

}  // namespace exporting
