#pragma once
// The checks of one sheet read from its file: every rule its parts must keep with one another.

#include "sheets/geodesy.h"

#include "dataset/finding.h"
#include "dataset/sheet.h"

#include <optional>
#include <vector>

namespace sheets {

struct CheckOptions {
    double toleranceMetres = 5;  // how far two positions that should be one may lie apart
};

// Errors: a segment that does not begin and end at its end points, numbers or codes out of
// range or not where the layout puts them, an end point coded on an edge or corner that does
// not lie there, crossing segments, a segment repeated. Warnings: points outside the sheet,
// zero-length legs, repeated points, end points no segment uses, a segment whose upstream end
// lies lower than its downstream end. `datum` is the sheet's; null when its coordinate system is
// unknown (the geometric checks are then left out).
std::vector<dataset::Finding> CheckSheet(const dataset::Sheet& sheet, const Datum* datum, const CheckOptions& options);

// A finding with the place it is about where that is not its line's own position (a crossing).
struct PlacedFinding {
    dataset::Finding finding;
    std::optional<LatLon> at;
};
std::vector<PlacedFinding> CheckSheetPlaced(const dataset::Sheet& sheet, const Datum* datum, const CheckOptions& options);

// Errors for every position that is not a number or lies off the earth (a latitude beyond ±90°,
// a longitude beyond ±180°): such a sheet is neither measured nor exported.
std::vector<dataset::Finding> PositionFindings(const dataset::Sheet& sheet);
// Whether PositionFindings finds nothing.
bool PositionsPossible(const dataset::Sheet& sheet);

// The location code's meaning, for messages ("the right edge").
const char* LocationName(int code);

}  // namespace sheets
