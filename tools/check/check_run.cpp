/*
 * Checks sheets one at a time as they are added and keeps their edges, so that Finish can compare
 * the sheets with each other. AddFile and AddBytes differ only in where the dataset comes from;
 * both lead to Add, which gathers findings in one shared report.
 */
#include "check_run.h"

#include "dataset_files.h"

#include <algorithm>

namespace check {

CheckRun::CheckRun(CheckOptions options, crs::ConversionSettings settings)
    : options_(options), geodesy_(std::move(settings))
{
}

void CheckRun::Unreadable(const std::string& name, std::vector<dataset::Finding> findings)
{
    for (dataset::Finding& finding : findings)
        report_.findings.push_back({name, std::move(finding)});
    // Status 2 outranks the 1 that Finish sets for findings, and reading later files does not
    // lower it.
    report_.status = 2;
}

void CheckRun::AddFile(const std::string& path) { Add(path, ReadDatasetFile(path)); }

void CheckRun::AddBytes(const std::string& name, std::string_view bytes) { Add(name, dataset::ReadDataset(bytes)); }

void CheckRun::Add(const std::string& name, dataset::ReadResult read)
{
    if (!read.sheet) {
        Unreadable(name, std::move(read.findings));
        return;
    }
    const dataset::Sheet& sheet = *read.sheet;
    std::string error;
    const Datum* datum = geodesy_.DatumOf(sheet.coordinateSystem, error);
    std::vector<dataset::Finding> findings = CheckSheet(sheet, datum, options_);
    // Findings without a line (0) come first, and those on the same line keep the order of the
    // checks.
    std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    for (dataset::Finding& finding : findings)
        report_.findings.push_back({name, std::move(finding)});
    if (!datum)
        return;

    // The first sheet with a datum sets the common one for the whole run.
    if (!common_)
        common_ = datum;
    auto edges = EdgesOf(sheet, files_.size(), *datum, *common_, geodesy_);
    if (!edges) {
        report_.findings.push_back({name,
                                    {sheet.coordinateSystemLine, 0, dataset::Severity::Warning,
                                     "PROJ cannot carry " + datum->Name() + " onto " + common_->Name() +
                                         "; the sheet's edges are not matched with the others'"}});
        return;
    }
    // Both lists grow together, and only after EdgesOf succeeds, so the index given to it above is
    // the name's place in files_.
    files_.push_back(name);
    edges_.push_back(std::move(*edges));
}

CheckReport CheckRun::Finish()
{
    if (common_)
        for (SheetFinding& found : MatchEdges(edges_, *common_, options_.toleranceMetres).findings)
            report_.findings.push_back({files_[found.file], std::move(found.finding)});
    if (report_.status != 2 && !report_.findings.empty())
        report_.status = 1;
    // The report is moved out, so Finish is for the end of a run.
    return std::move(report_);
}

}  // namespace check
