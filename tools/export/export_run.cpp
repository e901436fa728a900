#include "tools/export/export_run.h"

#include "sheets/check_run.h"
#include "sheets/dataset_files.h"
#include "sheets/sheet_network.h"
#include "tools/check/check_output.h"
#include "tools/export/output_files.h"

#include <cpl_error.h>

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace exporting {
namespace {

using sheets::LatLon;

LatLon At(const dataset::Position& p) { return {p.latitude, p.longitude}; }

// What may have stopped a write that failed: GDAL seldom passes the system's reason on.
std::string WriteLimits(const std::string& folder)
{
    std::string limits;
    rlimit size{};
    if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY)
        limits += "; files may grow to " + std::to_string(size.rlim_cur) + " bytes at most here (ulimit -f)";
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0) {
        const unsigned long long free = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
        if (free < (16u << 20))
            limits += "; the disk holds " + std::to_string(free) + " bytes free";
    }
    return limits;
}

bool Reported(const sheets::CheckReport& report, const sheets::FileFinding& found)
{
    return std::any_of(report.findings.begin(), report.findings.end(), [&](const sheets::FileFinding& f) {
        return f.file == found.file && f.finding == found.finding;
    });
}

}  // namespace

int Export(const std::vector<sheets::SheetFile>& files, const ExportOptions& options, std::ostream& messages)
{
    // GDAL's complaints reach the messages once, with the export's own words, not on its own.
    CPLSetErrorHandler(CPLQuietErrorHandler);
    if (IsConnection(options.output)) {
        messages << "sorvanta-export: " << options.output
                 << " is a database connection; this program writes files only (GeoPackage, GeoJSON, Shapefile)\n";
        return 2;
    }
    const OutputFiles place = FilesFor(options.output, options.format);
    if (const auto refusal = CheckPlace(place, options.overwrite)) {
        messages << "sorvanta-export: " << refusal->reason << '\n';
        return refusal->status;
    }

    // First reading: the checker's findings, the network and the edges.
    sheets::CheckRun run(options.check, options.conversion);
    sheets::SheetIntake intake(options.conversion);
    const sheets::JoinedSheets joined =
        sheets::JoinSheetFiles(files, intake, options.check.toleranceMetres,
                               [&](std::size_t f, const dataset::ReadResult& read) { run.AddRead(files[f].path, read, files[f].datum); });
    const sheets::CheckReport report = run.Finish();
    bool errors = false;
    for (const sheets::FileFinding& found : report.findings) {
        messages << check::FindingLine(found) << '\n';
        errors = errors || found.finding.severity == dataset::Severity::Error;
    }
    if (report.status == 2)
        return 2;
    if (errors && !options.force) {
        messages << "sorvanta-export: the checker found errors; nothing is written (--force writes anyway)\n";
        return 1;
    }
    for (const sheets::FileFinding& failure : joined.failures)
        if (!Reported(report, failure))
            messages << check::FindingLine(failure) << '\n';
    for (const sheets::FileFinding& left : joined.leftOut)
        messages << check::FindingLine(left) << '\n';
    if (!joined.complete)
        return 2;
    const sheets::Datum* common = intake.Common();
    if (!common) {
        messages << "sorvanta-export: no sheet to export\n";
        return 2;
    }
    const sheets::NetworkOrders& orders = joined.orders;
    sheets::Geodesy& geodesy = intake.Datums();

    // Second reading: the features, written aside.
    std::string error;
    auto aside = AsideOutput::Make(place, error);
    if (!aside) {
        messages << "sorvanta-export: " << error << '\n';
        return 3;
    }
    auto output = OgrOutput::Create(aside->Files(), *common, options.rfc7946, error);
    if (!output) {
        messages << "sorvanta-export: " << error << '\n';
        return 3;
    }
    const std::string folder = std::filesystem::path(aside->Files().layers[0]).parent_path().string();
    bool written = true;
    for (std::size_t f = 0; f < files.size() && written; ++f) {
        if (!joined.datums[f])
            continue;  // left out
        const dataset::ReadResult read = sheets::ReadDatasetFile(files[f].path);
        if (!read.sheet) {
            messages << "sorvanta-export: " << files[f].path << " changed while it was exported\n";
            return 2;
        }
        const dataset::Sheet& sheet = *read.sheet;
        const sheets::Datum& datum = *joined.datums[f];
        const auto onto = [&](const dataset::Position& p) {
            return geodesy.Onto(datum, *common, At(p)).value_or(LatLon{NAN, NAN});
        };
        const std::string& sheetKey = joined.sheetKeys[f];
        SheetFeature sheetFeature{sheetKey, sheet.column, sheet.row, sheet.coordinateSystem, files[f].path, {}};
        for (const dataset::Position& corner : sheet.corners)
            sheetFeature.corners.push_back(onto(corner));
        written = written && output->Add(sheetFeature);
        for (const dataset::EndPoint& point : sheet.endPoints)
            written = written && output->Add(EndPointFeature{sheetKey, point.number, point.position.height,
                                                             point.locationCode, onto(point.position)});
        for (std::size_t s = 0; s < sheet.segments.size() && s < joined.segments[f].size() && written; ++s) {
            const dataset::Segment& segment = sheet.segments[s];
            const std::size_t index = joined.segments[f][s];
            const dataset::SegmentEnds ends = dataset::EndsOf(segment);
            SegmentFeature feature{joined.segmentKeys[index], sheetKey, segment.number, ends.upstream, ends.downstream, 0,
                                   orders.strahler[index], orders.shreve[index], joined.networkKeys[index], {}};
            for (std::size_t k = 0; k < segment.points.size(); ++k) {
                feature.points.push_back(onto(segment.points[k].position));
                if (k > 0)
                    feature.lengthMetres += datum.Distance(At(segment.points[k - 1].position), At(segment.points[k].position));
            }
            // Traced from its downstream end, it is written the way the water flows.
            if (!segment.points.empty() && segment.points.front().endPointNumber < 0)
                std::reverse(feature.points.begin(), feature.points.end());
            written = output->Add(feature);
        }
    }
    if (!written) {
        const char* reason = CPLGetLastErrorMsg();
        messages << "sorvanta-export: GDAL could not write a feature" << (reason && *reason ? std::string(": ") + reason : "")
                 << WriteLimits(folder) << '\n';
        return 3;
    }
    if (!output->Close(error)) {
        messages << "sorvanta-export: " << error << WriteLimits(folder) << '\n';
        return 3;
    }
    if (!aside->MoveIntoPlace(error)) {
        messages << "sorvanta-export: " << error << '\n';
        return 3;
    }
    return 0;
}

}  // namespace exporting
