/*
 * Exports several sheets as one river network in two passes over the files. The first pass gives
 * each sheet a datum, collects its edge points and adds its segments to the network; matched edge
 * points are then joined and the orders counted. The second pass reads each file again and writes
 * its features, taking the orders through the segment indices kept from the first. The output is
 * created only after every file has passed the first reading.
 */
#include "export_run.h"

#include "check_output.h"
#include "dataset_files.h"
#include "edge_matching.h"
#include "river_network.h"

#include <cmath>

namespace exporting {
namespace {

using check::LatLon;

// What the second reading needs from the first: the sheet's datum and the link from its segments
// to the network's orders.
struct SheetInFile {
    const check::Datum* datum = nullptr;
    std::vector<std::size_t> segments;  // network index of each of its segments, in file order
};

}  // namespace

int Export(const std::vector<std::string>& files, const ExportOptions& options, std::ostream& messages)
{
    check::Geodesy geodesy(options.conversion);
    const check::Datum* common = nullptr;
    std::vector<check::SheetEdges> edges;
    std::vector<SheetInFile> sheets(files.size());
    RiverNetwork network;
    int status = 0;

    // First reading: the network and the edges.
    for (std::size_t f = 0; f < files.size(); ++f) {
        dataset::ReadResult read = check::ReadDatasetFile(files[f]);
        std::string error;
        if (read.sheet) {
            // An unknown coordinate system is added to the reader's findings, so it is printed
            // together with them below.
            sheets[f].datum = geodesy.DatumOf(read.sheet->coordinateSystem, error);
            if (!sheets[f].datum)
                read.findings.push_back({read.sheet->coordinateSystemLine, 0, dataset::Severity::Error, error});
        }
        // The loop goes on after a failure so that one run reports every unusable file. Findings
        // of files that can be used are not printed.
        if (!read.sheet || !sheets[f].datum) {
            for (const dataset::Finding& finding : read.findings)
                messages << check::FindingLine({files[f], finding}) << '\n';
            status = 2;
            continue;
        }
        // The first usable sheet sets the datum that all edges are compared on and the output is
        // written in.
        if (!common)
            common = sheets[f].datum;
        auto sheetEdges = check::EdgesOf(*read.sheet, f, *sheets[f].datum, *common, geodesy);
        if (!sheetEdges) {
            messages << check::FindingLine({files[f],
                                            {read.sheet->coordinateSystemLine, 0, dataset::Severity::Error,
                                             "PROJ cannot carry " + sheets[f].datum->Name() + " onto " + common->Name()}})
                     << '\n';
            status = 2;
            continue;
        }
        edges.push_back(std::move(*sheetEdges));
        for (const dataset::Segment& segment : read.sheet->segments) {
            const dataset::SegmentEnds ends = dataset::EndsOf(segment);
            // Nodes are found by file index and end point number, so number 4 in two files makes
            // two separate nodes until an edge match joins them. The sign is dropped because
            // direction is already given by the order of the arguments.
            sheets[f].segments.push_back(
                network.AddSegment(network.Node(f, std::abs(ends.upstream)), network.Node(f, std::abs(ends.downstream))));
        }
    }
    if (status != 0)
        return status;
    // Reached only with an empty file list, since a file without a datum has already set the
    // status.
    if (!common) {
        messages << "sorvanta-export: no sheet to export\n";
        return 2;
    }

    for (const check::EdgeMatch& match : check::MatchEdges(edges, *common, options.check.toleranceMetres).matches) {
        const check::SheetEdges& a = edges[match.sheet];
        const check::SheetEdges& b = edges[match.otherSheet];
        // A match indexes the edges list, while nodes go by file, hence the step through a.file
        // and b.file.
        network.Join(network.Node(a.file, a.points[match.point].number), network.Node(b.file, b.points[match.otherPoint].number));
    }
    // Must follow the last Join: orders depend on what flows in from neighbouring sheets.
    const NetworkOrders orders = network.Orders();

    // Second reading: the features.
    std::string error;
    auto output = OgrOutput::Create(options.output, options.format, *common, error);
    if (!output) {
        messages << "sorvanta-export: " << error << '\n';
        return 3;
    }
    bool written = true;
    for (std::size_t f = 0; f < files.size(); ++f) {
        // Each sheet is dropped at the end of its turn, which keeps memory use to one sheet at a
        // time.
        const dataset::ReadResult read = check::ReadDatasetFile(files[f]);
        if (!read.sheet) {
            messages << "sorvanta-export: " << files[f] << " changed while it was exported\n";
            return 2;
        }
        const dataset::Sheet& sheet = *read.sheet;
        const check::Datum& datum = *sheets[f].datum;
        // Carries a position onto the common datum; one that cannot be carried becomes a pair of
        // NaN.
        const auto onto = [&](const dataset::Position& p) {
            return geodesy.Onto(datum, *common, {p.latitude, p.longitude}).value_or(LatLon{NAN, NAN});
        };
        const int sheetId = static_cast<int>(f) + 1;
        SheetFeature sheetFeature{sheet.column, sheet.row, sheet.coordinateSystem, files[f], {}};
        for (const dataset::Position& corner : sheet.corners)
            sheetFeature.corners.push_back(onto(corner));
        written = written && output->Add(sheetFeature);
        for (const dataset::EndPoint& point : sheet.endPoints)
            written = written && output->Add(EndPointFeature{sheetId, point.number, point.position.height,
                                                             point.locationCode, onto(point.position)});
        // The second bound keeps the index valid should the file have gained segments since the
        // first reading.
        for (std::size_t s = 0; s < sheet.segments.size() && s < sheets[f].segments.size(); ++s) {
            const dataset::Segment& segment = sheet.segments[s];
            const std::size_t index = sheets[f].segments[s];
            const dataset::SegmentEnds ends = dataset::EndsOf(segment);
            SegmentFeature feature{sheetId, segment.number, ends.upstream, ends.downstream, 0,
                                   orders.strahler[index], orders.shreve[index], orders.network[index], {}};
            for (std::size_t k = 0; k < segment.points.size(); ++k) {
                feature.points.push_back(onto(segment.points[k].position));
                // Lengths add up leg by leg on the sheet's own datum, not on the carried points.
                // Three points give two legs, so the first point adds nothing.
                if (k > 0)
                    feature.lengthMetres += datum.Distance({segment.points[k - 1].position.latitude, segment.points[k - 1].position.longitude},
                                                           {segment.points[k].position.latitude, segment.points[k].position.longitude});
            }
            written = written && output->Add(feature);
        }
        if (!written)
            break;
    }
    // Close stands first so that it runs even after a failed write. If it leaves no error text,
    // the failure came from a feature.
    if (!output->Close(error) || !written) {
        messages << "sorvanta-export: " << (error.empty() ? "GDAL could not write a feature" : error) << '\n';
        return 3;
    }
    return 0;
}

}  // namespace exporting
