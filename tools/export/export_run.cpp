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
    const OutputFiles place = FilesFor(options.output, options.format);
    if (const auto refused = RefusePlace(options.output, place, options.overwrite, "sorvanta-export", messages))
        return *refused;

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
    return WriteAside(place, *common, options.rfc7946, "sorvanta-export", messages, [&](OgrOutput& output) {
        for (std::size_t f = 0; f < files.size(); ++f) {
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
            if (!output.Add(sheetFeature))
                return -1;
            for (const dataset::EndPoint& point : sheet.endPoints)
                if (!output.Add(EndPointFeature{sheetKey, point.number, point.position.height, point.locationCode,
                                                onto(point.position)}))
                    return -1;
            for (std::size_t s = 0; s < sheet.segments.size() && s < joined.segments[f].size(); ++s) {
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
                if (!output.Add(feature))
                    return -1;
            }
        }
        return 0;
    });
}

std::optional<int> RefusePlace(const std::string& output, const OutputFiles& place, bool overwrite, const char* program,
                               std::ostream& messages)
{
    // GDAL's complaints reach the messages once, with the program's own words, not on its own.
    CPLSetErrorHandler(CPLQuietErrorHandler);
    if (IsConnection(output)) {
        messages << program << ": " << output
                 << " is a database connection; this program writes files only (GeoPackage, GeoJSON, Shapefile)\n";
        return 2;
    }
    if (const auto refusal = CheckPlace(place, overwrite)) {
        messages << program << ": " << refusal->reason << '\n';
        return refusal->status;
    }
    return std::nullopt;
}

int WriteAside(const OutputFiles& place, const sheets::Datum& common, bool rfc7946, const char* program, std::ostream& messages,
               const std::function<int(OgrOutput&)>& write)
{
    std::string error;
    auto aside = AsideOutput::Make(place, error);
    if (!aside) {
        messages << program << ": " << error << '\n';
        return 3;
    }
    auto output = OgrOutput::Create(aside->Files(), common, rfc7946, error);
    if (!output) {
        messages << program << ": " << error << '\n';
        return 3;
    }
    const std::string folder = std::filesystem::path(aside->Files().layers[0]).parent_path().string();
    const int written = write(*output);
    if (written > 0)
        return written;
    if (written < 0) {
        const char* reason = CPLGetLastErrorMsg();
        messages << program << ": GDAL could not write a feature" << (reason && *reason ? std::string(": ") + reason : "")
                 << WriteLimits(folder) << '\n';
        return 3;
    }
    if (!output->Close(error)) {
        messages << program << ": " << error << WriteLimits(folder) << '\n';
        return 3;
    }
    if (!aside->MoveIntoPlace(error)) {
        messages << program << ": " << error << '\n';
        return 3;
    }
    return 0;
}

}  // namespace exporting
