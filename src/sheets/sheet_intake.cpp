/*
 * Takes sheets in one by one, settling each one's datum and key, and gathers the edges of those
 * that pass on one common datum for matching.
 */
#include "sheets/sheet_intake.h"

#include "sheets/sheet_checks.h"

#include <utility>

namespace sheets {

SheetIntake::SheetIntake(crs::ConversionSettings settings) : geodesy_(std::move(settings)) {}

Intake SheetIntake::Take(const dataset::Sheet& sheet, std::size_t file, std::optional<crs::JapanDatum> japanDatum)
{
    Intake intake;
    intake.datum = geodesy_.DatumOf(sheet.coordinateSystem, intake.error, japanDatum);
    // The key is taken before the sheet is judged, so one turned away still holds it.
    intake.duplicateOf = keys_.Add(sheet, file);
    intake.possible = PositionsPossible(sheet);
    if (!intake.datum || intake.duplicateOf || !intake.possible)
        return intake;
    // Set once and kept: every entry of edges_ is carried onto this datum.
    if (!common_)
        common_ = intake.datum;
    auto edges = EdgesOf(sheet, file, *intake.datum, *common_, geodesy_);
    if (!edges) {
        intake.error = "PROJ cannot carry " + intake.datum->Name() + " onto " + common_->Name();
        return intake;
    }
    edges_.push_back(std::move(*edges));
    intake.edgesTaken = true;
    return intake;
}

EdgeMatching SheetIntake::MatchEdges(double toleranceMetres) const
{
    if (!common_)
        return {};
    return sheets::MatchEdges(edges_, *common_, toleranceMetres);
}

}  // namespace sheets
