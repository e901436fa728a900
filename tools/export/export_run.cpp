#include "tools/export/export_run.h"

#include "sheets/check_run.h"
#include "sheets/dataset_files.h"
#include "sheets/in_order.h"
#include "sheets/sheet_network.h"
#include "sheets/usable_cores.h"
#include "tools/check/check_output.h"
#include "tools/export/output_files.h"

#include <cpl_error.h>

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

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

// One sheet's features, positions on its own datum unless `onCommon`.
struct SheetFeatures {
    bool read = false;  // false: the file no longer reads as a sheet
    bool onCommon = false;
    SheetFeature sheet;
    std::vector<EndPointFeature> endPoints;
    std::vector<SegmentFeature> segments;
};

// The features of file `f`, read again, with the keys and orders of the joining and each
// segment's exact length along its legs on the sheet's own datum.
SheetFeatures MakeFeatures(const dataset::ReadResult& read, const std::string& path, const sheets::Datum& datum,
                           const sheets::Datum& common, const sheets::JoinedSheets& joined, std::size_t f)
{
    SheetFeatures features;
    if (!read.sheet)
        return features;
    features.read = true;
    features.onCommon = &datum == &common;
    const dataset::Sheet& sheet = *read.sheet;
    const std::string& sheetKey = joined.sheetKeys[f];
    features.sheet = {sheetKey, sheet.column, sheet.row, sheet.coordinateSystem, path, {}};
    for (const dataset::Position& corner : sheet.corners)
        features.sheet.corners.push_back(At(corner));
    for (const dataset::EndPoint& point : sheet.endPoints)
        features.endPoints.push_back({sheetKey, point.number, point.position.height, point.locationCode, At(point.position)});
    const sheets::NetworkOrders& orders = joined.orders;
    for (std::size_t s = 0; s < sheet.segments.size() && s < joined.segments[f].size(); ++s) {
        const dataset::Segment& segment = sheet.segments[s];
        const std::size_t index = joined.segments[f][s];
        const dataset::SegmentEnds ends = dataset::EndsOf(segment);
        SegmentFeature feature{joined.segmentKeys[index], sheetKey, segment.number, ends.upstream, ends.downstream, 0,
                               orders.strahler[index], orders.shreve[index], joined.networkKeys[index], {}};
        feature.points.reserve(segment.points.size());
        for (std::size_t k = 0; k < segment.points.size(); ++k) {
            feature.points.push_back(At(segment.points[k].position));
            if (k > 0)
                feature.lengthMetres += datum.Distance(feature.points[k - 1], feature.points[k]);
        }
        // Traced from its downstream end, it is written the way the water flows.
        if (!segment.points.empty() && segment.points.front().endPointNumber < 0)
            std::reverse(feature.points.begin(), feature.points.end());
        features.segments.push_back(std::move(feature));
    }
    return features;
}

// Writes the sheet's features, their positions carried onto the common datum first.
bool Write(SheetFeatures& features, const sheets::Datum& datum, const sheets::Datum& common, sheets::Geodesy& geodesy,
           OgrOutput& output)
{
    const auto onto = [&](LatLon& p) {
        if (!features.onCommon)
            p = geodesy.Onto(datum, common, p).value_or(LatLon{NAN, NAN});
    };
    for (LatLon& corner : features.sheet.corners)
        onto(corner);
    if (!output.Add(features.sheet))
        return false;
    for (EndPointFeature& point : features.endPoints) {
        onto(point.at);
        if (!output.Add(point))
            return false;
    }
    for (SegmentFeature& segment : features.segments) {
        for (LatLon& p : segment.points)
            onto(p);
        if (!output.Add(segment))
            return false;
    }
    return true;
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
    // Each sheet read and checked on any thread, then taken in the order given.
    std::vector<std::vector<dataset::Finding>> ownFindings(files.size());
    const sheets::JoinedSheets joined = sheets::JoinSheetFiles(
        files, intake, options.check.toleranceMetres,
        [&](std::size_t f, const dataset::ReadResult& read) {
            run.Take(files[f].path, read, files[f].datum, std::move(ownFindings[f]));
        },
        options.jobs, [&](std::size_t f, const dataset::ReadResult& read) { ownFindings[f] = run.Check(read, files[f].datum); });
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
    sheets::Geodesy& geodesy = intake.Datums();

    // Second reading: each sheet's features made on any thread (the positions carried onto the
    // common datum there when the sheet lies on it; PROJ's shifts, one thread's at a time, where
    // they are written), then written aside in the order given.
    std::mutex turns;
    return WriteAside(place, *common, options.rfc7946, "sorvanta-export", messages, [&](OgrOutput& output) {
        int status = 0;
        std::string refusal;  // GDAL's reason, kept by the thread the write failed on
        sheets::InOrder<std::string>(
            files.size(), options.jobs > 0 ? options.jobs : sheets::UsableCores(), turns,
            [&](std::size_t f, std::string& buffer) {
                SheetFeatures features;
                if (joined.datums[f])  // else left out
                    features = MakeFeatures(sheets::ReadDatasetFile(files[f].path, buffer), files[f].path, *joined.datums[f],
                                            *common, joined, f);
                return features;
            },
            [&](std::size_t f, SheetFeatures&& features) {
                if (!joined.datums[f])
                    return true;
                if (!features.read) {
                    messages << "sorvanta-export: " << files[f].path << " changed while it was exported\n";
                    status = 2;
                    return false;
                }
                if (!Write(features, *joined.datums[f], *common, geodesy, output)) {
                    refusal = CPLGetLastErrorMsg();
                    status = -1;
                    return false;
                }
                return true;
            });
        // GDAL's last error is each thread's own: told again on this one, where it is read.
        if (status < 0 && !refusal.empty())
            CPLError(CE_Failure, CPLE_AppDefined, "%s", refusal.c_str());
        return status;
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
