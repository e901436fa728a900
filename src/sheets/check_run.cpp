/*
 * Checks sheets one by one and gathers their findings into one report. Each file passes through
 * Check, which looks at the sheet alone, and Take, which enters it into the intake shared by the
 * run and adds its findings to the report. Finish then adds what only the whole set can show,
 * unmatched edges and missing sheets, so it comes after the last file. A file that gives no sheet
 * leaves its findings and status 2, and takes no index in the intake.
 */
#include "sheets/check_run.h"

#include "sheets/dataset_files.h"
#include "sheets/in_order.h"
#include "sheets/usable_cores.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace sheets {

CheckRun::CheckRun(CheckOptions options, crs::ConversionSettings settings)
    : options_(options), intake_(std::move(settings))
{
}

void CheckRun::Unreadable(const std::string& name, const std::vector<dataset::Finding>& findings)
{
    for (const dataset::Finding& finding : findings)
        report_.findings.push_back({name, finding});
    report_.status = 2;
}

void CheckRun::AddFile(const std::string& path, std::optional<crs::JapanDatum> japanDatum)
{
    AddRead(path, ReadDatasetFile(path), japanDatum);
}

void CheckRun::AddBytes(const std::string& name, std::string_view bytes, std::optional<crs::JapanDatum> japanDatum)
{
    AddRead(name, dataset::ReadDataset(bytes), japanDatum);
}

void CheckRun::AddRead(const std::string& name, const dataset::ReadResult& read, std::optional<crs::JapanDatum> japanDatum)
{
    Take(name, read, japanDatum, Check(read, japanDatum));
}

std::vector<dataset::Finding> CheckRun::Check(const dataset::ReadResult& read, std::optional<crs::JapanDatum> japanDatum)
{
    if (!read.sheet)
        return {};
    return CheckSheet(*read.sheet, DatumFor(*read.sheet, japanDatum), options_);
}

const Datum* CheckRun::DatumFor(const dataset::Sheet& sheet, std::optional<crs::JapanDatum> japanDatum)
{
    std::string error;
    // Held for the lookup only: the sheet checks that use the datum run outside the lock, so
    // threads wait for each other just here.
    const std::lock_guard lock(datums_);
    return intake_.Datums().DatumOf(sheet.coordinateSystem, error, japanDatum);
}

void CheckRun::Take(const std::string& name, const dataset::ReadResult& read, std::optional<crs::JapanDatum> japanDatum,
                    std::vector<dataset::Finding> findings)
{
    if (!read.sheet) {
        Unreadable(name, read.findings);
        return;
    }
    const dataset::Sheet& sheet = *read.sheet;
    const std::lock_guard lock(datums_);
    // The index given to the intake is the one `name` gets in files_ on the next line; the two
    // must stay in step, as later findings name files by it. With the second of three files
    // unreadable, the third gets index 1.
    const Intake intake = intake_.Take(sheet, files_.size(), japanDatum);
    files_.push_back(name);
    if (intake.duplicateOf)
        findings.push_back({sheet.mapNumberLine, 0, dataset::Severity::Error,
                            "the sheet " + SheetKey(sheet) + " is given twice: in " + files_[*intake.duplicateOf] +
                                " and in " + name});
    // Puts the duplicate error among the others by its line; being stable, the sort leaves it
    // after earlier findings on that same line.
    std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    for (dataset::Finding& finding : findings)
        report_.findings.push_back({name, std::move(finding)});
    // An unknown coordinate system, a sheet given twice and impossible positions are among the
    // sheet's own findings.
    if (!intake.datum || intake.duplicateOf || !intake.possible)
        return;
    // Added after the sort, so this warning ends the sheet's own findings whatever its line.
    if (!intake.edgesTaken) {
        report_.findings.push_back({name,
                                    {sheet.coordinateSystemLine, 0, dataset::Severity::Warning,
                                     intake.error + "; the sheet's edges are not matched with the others'"}});
    }
}

void CheckRun::AddFiles(const std::vector<SheetFile>& files, unsigned jobs)
{
    struct Checked {
        dataset::ReadResult read;
        std::vector<dataset::Finding> findings;
    };
    std::mutex turns;
    // The first function runs on the worker threads and changes nothing in the report; the second,
    // which does, gets the files in the order given.
    InOrder<std::string>(
        files.size(), jobs > 0 ? jobs : UsableCores(), turns,
        [&](std::size_t f, std::string& buffer) {
            Checked checked{ReadDatasetFile(files[f].path, buffer), {}};
            checked.findings = Check(checked.read, files[f].datum);
            return checked;
        },
        [&](std::size_t f, Checked&& checked) {
            Take(files[f].path, checked.read, files[f].datum, std::move(checked.findings));
            return true;
        });
}

// Moves the report out, so a run is finished once.
CheckReport CheckRun::Finish()
{
    for (SheetFinding& found : intake_.MatchEdges(options_.toleranceMetres).findings)
        report_.findings.push_back({files_[found.file], std::move(found.finding)});
    for (const MissingSheet& missing : intake_.Missing())
        report_.findings.push_back({files_[missing.before],
                                    {0, 0, dataset::Severity::Warning,
                                     "the sheet " + missing.key + " is missing between this one and " +
                                         files_[missing.after]}});
    // Status 2 outranks 1: an unreadable file keeps it whatever else was found, while a lone
    // warning is enough for 1.
    if (report_.status != 2 && !report_.findings.empty())
        report_.status = 1;
    return std::move(report_);
}

}  // namespace sheets
