#include "sheets/check_run.h"

#include "sheets/dataset_files.h"
#include "sheets/usable_cores.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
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
    Take(name, read, japanDatum,
         read.sheet ? CheckSheet(*read.sheet, DatumFor(*read.sheet, japanDatum), options_) : std::vector<dataset::Finding>());
}

const Datum* CheckRun::DatumFor(const dataset::Sheet& sheet, std::optional<crs::JapanDatum> japanDatum)
{
    std::string error;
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
    const Intake intake = intake_.Take(sheet, files_.size(), japanDatum);
    files_.push_back(name);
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

void CheckRun::AddFiles(const std::vector<SheetFile>& files, unsigned jobs)
{
    const std::size_t threads = std::min<std::size_t>(jobs > 0 ? jobs : UsableCores(), files.size());
    if (threads <= 1) {
        for (const SheetFile& file : files)
            AddFile(file.path, file.datum);
        return;
    }
    // A file is read and checked on any thread, then left for its turn; whichever thread finds
    // the next files' turn come takes them into the set. The datums (PROJ's, one thread's at a
    // time) are looked up, and files taken, under the lock. Threads read no further ahead of
    // the files taken than a few files each, which bounds the sheets held.
    struct Checked {
        dataset::ReadResult read;
        std::vector<dataset::Finding> findings;
    };
    std::vector<std::optional<Checked>> waiting(files.size());
    const std::size_t ahead = 4 * threads;
    std::mutex mutex;
    std::condition_variable room;
    std::size_t taken = 0;
    std::size_t next = 0;
    const auto work = [&] {
        std::string buffer;
        std::unique_lock lock(mutex);
        while (next < files.size()) {
            const std::size_t f = next++;
            room.wait(lock, [&] { return f < taken + ahead; });
            lock.unlock();
            Checked checked{ReadDatasetFile(files[f].path, buffer), {}};
            if (checked.read.sheet) {
                lock.lock();
                const Datum* datum = DatumFor(*checked.read.sheet, files[f].datum);
                lock.unlock();
                checked.findings = CheckSheet(*checked.read.sheet, datum, options_);
            }
            lock.lock();
            waiting[f] = std::move(checked);
            const std::size_t before = taken;
            for (; taken < files.size() && waiting[taken]; ++taken) {
                Take(files[taken].path, waiting[taken]->read, files[taken].datum, std::move(waiting[taken]->findings));
                waiting[taken].reset();
            }
            if (taken != before)
                room.notify_all();
        }
    };
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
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
