#include "sheets/check_run.h"

#include "sheets/dataset_files.h"

#include <algorithm>
#include <utility>

namespace sheets {

CheckRun::CheckRun(CheckOptions options, crs::ConversionSettings settings)
    : options_(options), intake_(std::move(settings))
{
}

void CheckRun::Unreadable(const std::string& name, std::vector<dataset::Finding> findings)
{
    for (dataset::Finding& finding : findings)
        report_.findings.push_back({name, std::move(finding)});
    report_.status = 2;
}

void CheckRun::AddFile(const std::string& path, std::optional<crs::JapanDatum> japanDatum)
{
    Add(path, ReadDatasetFile(path), japanDatum);
}

void CheckRun::AddBytes(const std::string& name, std::string_view bytes, std::optional<crs::JapanDatum> japanDatum)
{
    Add(name, dataset::ReadDataset(bytes), japanDatum);
}

void CheckRun::Add(const std::string& name, dataset::ReadResult read, std::optional<crs::JapanDatum> japanDatum)
{
    if (!read.sheet) {
        Unreadable(name, std::move(read.findings));
        return;
    }
    const dataset::Sheet& sheet = *read.sheet;
    const Intake intake = intake_.Take(sheet, files_.size(), japanDatum);
    files_.push_back(name);
    std::vector<dataset::Finding> findings = CheckSheet(sheet, intake.datum, options_);
    if (intake.duplicateOf)
        findings.push_back({sheet.mapNumberLine, 0, dataset::Severity::Error,
                            "the sheet " + SheetKey(sheet) + " is given twice: in " + files_[*intake.duplicateOf] +
                                " and in " + name});
    std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    for (dataset::Finding& finding : findings)
        report_.findings.push_back({name, std::move(finding)});
    // An unknown coordinate system, a sheet given twice and impossible positions are among the
    // sheet's own findings.
    if (!intake.datum || intake.duplicateOf || !intake.possible)
        return;
    if (!intake.edgesTaken) {
        report_.findings.push_back({name,
                                    {sheet.coordinateSystemLine, 0, dataset::Severity::Warning,
                                     intake.error + "; the sheet's edges are not matched with the others'"}});
    }
}

CheckReport CheckRun::Finish()
{
    for (SheetFinding& found : intake_.MatchEdges(options_.toleranceMetres).findings)
        report_.findings.push_back({files_[found.file], std::move(found.finding)});
    for (const MissingSheet& missing : intake_.Missing())
        report_.findings.push_back({files_[missing.before],
                                    {0, 0, dataset::Severity::Warning,
                                     "the sheet " + missing.key + " is missing between this one and " +
                                         files_[missing.after]}});
    if (report_.status != 2 && !report_.findings.empty())
        report_.status = 1;
    return std::move(report_);
}

}  // namespace sheets
