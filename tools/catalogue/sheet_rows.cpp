/*
 * Turns each dataset file into the sheet, end point and segment rows a catalogue stores, or into
 * the reasons it cannot. RowsOfFiles shares the files out among threads, and each thread runs
 * RowsOf with a Geodesy of its own. RowsOf reads the file, finds its datum and the catalogue's,
 * checks the sheet on its own datum and carries the positions onto the common one. Results go into
 * slots fixed by file index, so the order of finishing does not matter.
 */
#include "tools/catalogue/sheet_rows.h"

#include "dataset/dataset_reader.h"
#include "sheets/dataset_files.h"
#include "sheets/geodesy.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_key.h"
#include "sheets/usable_cores.h"
#include "tools/check/check_output.h"

#include <QCryptographicHash>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace catalogue {
namespace {

using sheets::LatLon;

std::string Sha256(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// The caller must look at failures before using the rows: when a position cannot be carried over,
// the rows are already partly filled, but content stays unset.
SheetRows RowsOf(const std::string& file, const Provenance& provenance, sheets::Geodesy& geodesy, double tolerance)
{
    SheetRows rows;
    rows.file = file;
    const auto fail = [&](dataset::Finding finding) {
        rows.failures.push_back({file, std::move(finding)});
        return rows;
    };
    std::string bytes;
    dataset::ReadResult read = sheets::ReadDatasetFile(file, bytes);
    if (!read.sheet) {
        for (dataset::Finding& finding : read.findings)
            rows.failures.push_back({file, std::move(finding)});
        return rows;
    }
    const dataset::Sheet& sheet = *read.sheet;
    std::string error;
    // Without a common datum the file's own is not asked for, so error still holds the first
    // reason when it is reported below.
    const sheets::Datum* common = CatalogueDatum(geodesy, error);
    const sheets::Datum* own = common ? geodesy.DatumOf(sheet.coordinateSystem, error, provenance.datum) : nullptr;
    if (!own)
        return fail({sheet.coordinateSystemLine, 0, dataset::Severity::Error, error});
    // Gathers the outcome of every call to onto. A position that fails becomes NaN and the loops
    // run on; the single test after them then refuses the whole file.
    bool placed = true;
    const auto onto = [&](const dataset::Position& p) {
        const auto at = geodesy.Onto(*own, *common, {p.latitude, p.longitude});
        placed = placed && at.has_value();
        return at.value_or(LatLon{NAN, NAN});
    };

    SheetRow& row = rows.sheet;
    row.key = sheets::SheetKey(sheet.coordinateSystem, sheet.column, sheet.row);
    row.coordinateSystem = sheet.coordinateSystem;
    // A sheet in one of the Japanese zones takes the datum's name from the provenance, since its
    // coordinate system alone does not settle the datum; other sheets use the name of their own.
    row.datum = crs::JapanZone(sheet.coordinateSystem) ? provenance.datumName : own->Name();
    row.column = sheet.column;
    row.row = sheet.row;
    row.sha256 = Sha256(bytes);
    row.bytes = static_cast<std::int64_t>(bytes.size());
    row.path = file;
    row.addedBy = provenance.addedBy;
    row.addedAt = provenance.addedAt;
    row.scan = provenance.scan;
    for (std::size_t c = 0; c < 4; ++c)
        row.corners[c] = onto(sheet.corners[c]);
    // Checked on the sheet's own datum, before any shift. Findings here do not refuse the file:
    // they become text in the row, headed by the sheet's key instead of the file's path, and
    // decide its status.
    for (const dataset::Finding& finding : sheets::CheckSheet(sheet, own, sheets::CheckOptions{tolerance}))
        row.checks += check::FindingLine({row.key, finding}) + "\n";
    row.findings = row.checks;
    row.status = row.checks.empty() ? kCheckedClean : kWithFindings;

    for (const dataset::EndPoint& point : sheet.endPoints)
        rows.points.push_back({row.key, point.number, point.position.height, point.locationCode, onto(point.position)});
    for (const dataset::Segment& segment : sheet.segments) {
        const dataset::SegmentEnds ends = dataset::EndsOf(segment);
        // The sign of an end number is dropped, so -7 is stored as 7; the direction is kept by the
        // order of the points instead.
        SegmentRow out{sheets::SegmentKey(row.key, segment.number), row.key, segment.number, std::abs(ends.upstream),
                       std::abs(ends.downstream), 0, 0, 0, {}, {}, {}, {}};
        for (std::size_t k = 0; k < segment.points.size(); ++k) {
            const dataset::Position& p = segment.points[k].position;
            out.points.push_back(onto(p));
            if (k > 0) {
                const dataset::Position& q = segment.points[k - 1].position;
                // Lengths are measured between the original positions on the sheet's own datum, so
                // the shift onto the catalogue's datum does not alter them. A segment of one point
                // or none keeps length 0.
                out.lengthMetres += own->Distance({q.latitude, q.longitude}, {p.latitude, p.longitude});
            }
        }
        // Traced from its downstream end: kept from upstream to downstream.
        if (!segment.points.empty() && segment.points.front().endPointNumber < 0)
            std::reverse(out.points.begin(), out.points.end());
        rows.segments.push_back(std::move(out));
    }
    if (!placed)
        return fail({sheet.coordinateSystemLine, 0, dataset::Severity::Error,
                     "PROJ cannot carry " + own->Name() + " onto the catalogue's datum"});
    // Moved last, once the hash and the byte count have been taken from it.
    row.content = std::move(bytes);
    return rows;
}

}  // namespace

crs::ConversionSettings SettingsOf(crs::JapanDatum catalogueDatum)
{
    crs::ConversionSettings settings;
    settings.japanDatum = catalogueDatum;
    return settings;
}

const sheets::Datum* CatalogueDatum(sheets::Geodesy& geodesy, std::string& error)
{
    // The call gives no datum of its own, unlike the one in RowsOf, so the zone resolves through
    // the settings the Geodesy was built with.
    return geodesy.DatumOf("19座標系 A", error);  // any zone: the datum is the settings'
}

std::vector<SheetRows> RowsOfFiles(const std::vector<std::string>& files, const Provenance& provenance,
                                   crs::JapanDatum catalogueDatum, double toleranceMetres)
{
    // Sized in full before the threads start: each writes only its own elements, and the vector
    // never reallocates under them.
    std::vector<SheetRows> rows(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        sheets::Geodesy geodesy(SettingsOf(catalogueDatum));  // PROJ's objects are one thread's
        // The atomic increment hands each index to one worker. With three files the workers draw
        // 0, 1 and 2, and any later draw ends its loop.
        for (std::size_t f; (f = next++) < files.size();)
            rows[f] = RowsOf(files[f], provenance, geodesy, toleranceMetres);
    };
    // No more threads than files, and at least one even for an empty list, which clamp needs as
    // its upper bound.
    const std::size_t threads = std::clamp<std::size_t>(sheets::UsableCores(), 1, std::max<std::size_t>(files.size(), 1));
    std::vector<std::jthread> workers;
    // Starts at 1 because the calling thread is itself a worker.
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    // Destroying a jthread joins it.
    workers.clear();  // every file taken before the rows are given back
    return rows;
}

}  // namespace catalogue
