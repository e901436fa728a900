/*
 * Reads the dataset files, passes each sheet through the intake and builds one river network of
 * their segments. Reading may run on several threads, while the sheets are taken in the order of
 * the files, which fixes the segment indexes. Segments go in first with nodes of their own sheet;
 * once all files are through, matched edge points are joined, and only then are the orders counted
 * and the networks named. Any failed file stops the work before the joining, though the remaining
 * files are still read and reported.
 */
#include "sheets/sheet_network.h"

#include "sheets/dataset_files.h"
#include "sheets/in_order.h"
#include "sheets/usable_cores.h"
#include "sheets/sheet_checks.h"

#include <cstdlib>
#include <tuple>
#include <map>
#include <mutex>
#include <utility>

namespace sheets {

std::vector<std::size_t> AddSegments(RiverNetwork& network, const dataset::Sheet& sheet, std::size_t index)
{
    std::vector<std::size_t> added;
    added.reserve(sheet.segments.size());
    for (const dataset::Segment& segment : sheet.segments) {
        // std::abs drops the sign an end may carry, so n and -n are the same node.
        const dataset::SegmentEnds ends = dataset::EndsOf(segment);
        added.push_back(network.AddSegment(network.Node(index, std::abs(ends.upstream)),
                                           network.Node(index, std::abs(ends.downstream))));
    }
    return added;
}

void JoinAtMatches(RiverNetwork& network, const std::vector<SheetEdges>& edges, const std::vector<EdgeMatch>& matches)
{
    for (const EdgeMatch& match : matches) {
        // A match indexes the list of edges, while nodes go by file index. The two part once a
        // file is left out: with file 1 a repeat, file 2's edges stand at position 1.
        const SheetEdges& a = edges[match.sheet];
        const SheetEdges& b = edges[match.otherSheet];
        network.Join(network.Node(a.file, a.points[match.point].number),
                     network.Node(b.file, b.points[match.otherPoint].number));
    }
}

std::vector<std::string> NetworkKeys(const NetworkOrders& orders, const std::vector<SegmentId>& ids,
                                     const std::vector<std::string>& segmentKeys)
{
    std::map<int, std::size_t> least;  // by network: its outlet of the least id (of any segment on a cycle)
    const auto before = [&](std::size_t a, std::size_t b) {
        const bool outletA = orders.outlet[a], outletB = orders.outlet[b];
        // The outlet flags are crossed over because false sorts before true: with a an outlet and
        // b not, the left side starts with false and a wins. Equal flags leave it to the ids,
        // sheet key first, then number.
        return std::tie(outletB, ids[a]) < std::tie(outletA, ids[b]);
    };
    for (std::size_t s = 0; s < ids.size(); ++s) {
        // Any segment may open its network's entry, so a network without an outlet still gets a
        // name, that of its least id.
        auto [it, added] = least.try_emplace(orders.network[s], s);
        if (!added && before(s, it->second))
            it->second = s;
    }
    std::vector<std::string> keys;
    keys.reserve(ids.size());
    for (std::size_t s = 0; s < ids.size(); ++s)
        keys.push_back(segmentKeys[least[orders.network[s]]]);
    return keys;
}

JoinedSheets JoinSheetFiles(const std::vector<SheetFile>& files, SheetIntake& intake, double toleranceMetres,
                            const std::function<void(std::size_t file, const dataset::ReadResult& read)>& seen,
                            unsigned jobs,
                            const std::function<void(std::size_t file, const dataset::ReadResult& read)>& readOnAnyThread)
{
    JoinedSheets joined;
    joined.datums.resize(files.size());
    joined.sheetKeys.resize(files.size());
    joined.segments.resize(files.size());
    // Failing one file only clears the flag; the run goes on, so one pass reports the trouble in
    // every file.
    const auto fail = [&](const std::string& file, std::vector<dataset::Finding> findings) {
        for (dataset::Finding& finding : findings)
            joined.failures.push_back({file, std::move(finding)});
        joined.complete = false;
    };
    joined.complete = true;
    RiverNetwork network;
    std::vector<SegmentId> ids;
    std::mutex turns;
    InOrder<std::string>(
        files.size(), jobs > 0 ? jobs : UsableCores(), turns,
        [&](std::size_t f, std::string& buffer) {
            dataset::ReadResult read = ReadDatasetFile(files[f].path, buffer);
            if (readOnAnyThread)
                readOnAnyThread(f, read);
            return read;
        },
        [&](std::size_t f, dataset::ReadResult&& read) {
            const std::string& path = files[f].path;
            if (seen)
                seen(f, read);
            if (!read.sheet) {
                fail(path, std::move(read.findings));
                return true;
            }
            const dataset::Sheet& sheet = *read.sheet;
            const Intake taken = intake.Take(sheet, f, files[f].datum);
            // The intake's error is filled in only for a missing datum or edges that could not be
            // carried, so just those two branches use this finding.
            const dataset::Finding failure{sheet.coordinateSystemLine, 0, dataset::Severity::Error, taken.error};
            if (!taken.possible) {
                fail(path, PositionFindings(sheet));
                return true;
            }
            // A repeated sheet leaves the result complete, since its first file already stands for
            // it. This comes before the datum test, so a repeat is not also reported for its
            // datum.
            if (taken.duplicateOf) {
                joined.leftOut.push_back({path,
                                          {sheet.mapNumberLine, 0, dataset::Severity::Warning,
                                           "the sheet " + SheetKey(sheet) + " was taken from " + files[*taken.duplicateOf].path +
                                               "; this file is left out"}});
                return true;
            }
            if (!taken.datum) {
                read.findings.push_back(failure);
                fail(path, std::move(read.findings));
                return true;
            }
            if (!taken.edgesTaken) {
                fail(path, {failure});
                return true;
            }
            joined.datums[f] = taken.datum;
            joined.sheetKeys[f] = SheetKey(sheet);
            joined.segments[f] = AddSegments(network, sheet, f);
            for (const dataset::Segment& segment : sheet.segments) {
                // Both lists grow in step with AddSegments, so position s is the same segment
                // here, in ids and in the orders. NetworkKeys relies on this.
                joined.segmentKeys.push_back(SegmentKey(joined.sheetKeys[f], segment.number));
                ids.emplace_back(joined.sheetKeys[f], segment.number);
            }
            return true;
        });
    if (!joined.complete)
        return joined;
    // The joins must come before Orders, or a river crossing a sheet edge would be counted as
    // separate networks.
    JoinAtMatches(network, intake.Edges(), intake.MatchEdges(toleranceMetres).matches);
    joined.orders = network.Orders();
    joined.networkKeys = NetworkKeys(joined.orders, ids, joined.segmentKeys);
    return joined;
}

}  // namespace sheets
