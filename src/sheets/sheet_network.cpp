#include "sheets/sheet_network.h"

#include "sheets/dataset_files.h"

#include <cstdlib>
#include <utility>

namespace sheets {

std::vector<std::size_t> AddSegments(RiverNetwork& network, const dataset::Sheet& sheet, std::size_t index)
{
    std::vector<std::size_t> added;
    added.reserve(sheet.segments.size());
    for (const dataset::Segment& segment : sheet.segments) {
        const dataset::SegmentEnds ends = dataset::EndsOf(segment);
        added.push_back(network.AddSegment(network.Node(index, std::abs(ends.upstream)),
                                           network.Node(index, std::abs(ends.downstream))));
    }
    return added;
}

void JoinAtMatches(RiverNetwork& network, const std::vector<SheetEdges>& edges, const std::vector<EdgeMatch>& matches)
{
    for (const EdgeMatch& match : matches) {
        const SheetEdges& a = edges[match.sheet];
        const SheetEdges& b = edges[match.otherSheet];
        network.Join(network.Node(a.file, a.points[match.point].number),
                     network.Node(b.file, b.points[match.otherPoint].number));
    }
}

JoinedSheets JoinSheetFiles(const std::vector<std::string>& files, SheetIntake& intake, double toleranceMetres)
{
    JoinedSheets joined;
    joined.datums.resize(files.size());
    joined.segments.resize(files.size());
    const auto fail = [&](const std::string& file, std::vector<dataset::Finding> findings) {
        for (dataset::Finding& finding : findings)
            joined.failures.push_back({file, std::move(finding)});
        joined.complete = false;
    };
    joined.complete = true;
    RiverNetwork network;
    for (std::size_t f = 0; f < files.size(); ++f) {
        dataset::ReadResult read = ReadDatasetFile(files[f]);
        if (!read.sheet) {
            fail(files[f], std::move(read.findings));
            continue;
        }
        const Intake taken = intake.Take(*read.sheet, f);
        const dataset::Finding failure{read.sheet->coordinateSystemLine, 0, dataset::Severity::Error, taken.error};
        if (!taken.datum) {
            read.findings.push_back(failure);
            fail(files[f], std::move(read.findings));
            continue;
        }
        if (!taken.edgesTaken) {
            fail(files[f], {failure});
            continue;
        }
        joined.datums[f] = taken.datum;
        joined.segments[f] = AddSegments(network, *read.sheet, f);
    }
    if (!joined.complete)
        return joined;
    JoinAtMatches(network, intake.Edges(), intake.MatchEdges(toleranceMetres).matches);
    joined.orders = network.Orders();
    return joined;
}

}  // namespace sheets
