#pragma once
// Dataset files made into a catalogue's rows: each file read (bounded), hashed, checked on its
// own, keyed, and its corners, end points and segments placed on the catalogue's datum, each
// segment from its upstream to its downstream end. Files are taken on all cores at once.

#include "tools/catalogue/catalogue_rows.h"

#include "crs/crs_names.h"
#include "sheets/file_finding.h"
#include "sheets/geodesy.h"

#include <string>
#include <vector>

namespace catalogue {

struct SheetRows {
    std::string file;
    std::vector<sheets::FileFinding> failures;  // why the file cannot go in; empty when it can
    SheetRow sheet;
    std::vector<EndPointRow> points;
    std::vector<SegmentRow> segments;
};

struct Provenance {
    crs::JapanDatum datum = crs::JapanDatum::Jgd2011;  // of the files' "19座標系" zones
    std::string datumName = "jgd2011";
    std::string addedBy, addedAt, scan;
};

// The catalogue's own datum: that of the "19座標系" zones under its setting. Every position is
// kept on it, each sheet's carried from its own datum (another Japanese one through PROJ's
// shift).
crs::ConversionSettings SettingsOf(crs::JapanDatum catalogueDatum);
const sheets::Datum* CatalogueDatum(sheets::Geodesy& geodesy, std::string& error);

// In the order of `files`.
std::vector<SheetRows> RowsOfFiles(const std::vector<std::string>& files, const Provenance& provenance,
                                   crs::JapanDatum catalogueDatum, double toleranceMetres);

}  // namespace catalogue
