#pragma once
// A set of sheets taken in one at a time, as the checker and the export both take them: each
// sheet's datum from its coordinate system's name, the first sheet's datum the set's common one,
// and each sheet's corners and edge end points carried onto it, to be matched across the set.
// A sheet whose key was taken before, or whose positions cannot be on the earth, gives no edges.

#include "sheets/edge_matching.h"
#include "sheets/geodesy.h"
#include "sheets/sheet_key.h"

#include "crs/crs_names.h"
#include "dataset/sheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sheets {

struct Intake {
    const Datum* datum = nullptr;  // the sheet's; null when its coordinate system stands for none
    bool edgesTaken = false;       // its edges are among the set's
    std::string error;             // why there is no datum, or why its edges could not be carried
    std::optional<std::size_t> duplicateOf;  // the file taken before under the same sheet key
    bool possible = true;                    // every position a number on the earth
};

class SheetIntake {
public:
    explicit SheetIntake(crs::ConversionSettings settings = {});

    // `file` is the caller's index of the sheet, given back in the edges and their matches.
    // `japanDatum`, when given, is this sheet's datum of the Japanese zones.
    Intake Take(const dataset::Sheet& sheet, std::size_t file, std::optional<crs::JapanDatum> japanDatum = std::nullopt);

    // The first sheet's datum; null until a sheet with a datum was taken.
    const Datum* Common() const { return common_; }
    Geodesy& Datums() { return geodesy_; }
    const std::vector<SheetEdges>& Edges() const { return edges_; }
    // The edges of every sheet taken, matched on the common datum; nothing before a sheet is.
    EdgeMatching MatchEdges(double toleranceMetres) const;
    // Sheets missing between those taken, indexed by `file`.
    std::vector<MissingSheet> Missing() const { return keys_.Missing(); }

private:
    Geodesy geodesy_;
    SheetKeys keys_;
    const Datum* common_ = nullptr;
    std::vector<SheetEdges> edges_;
};

}  // namespace sheets
