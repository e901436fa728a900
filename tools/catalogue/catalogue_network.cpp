#include "tools/catalogue/catalogue_network.h"

#include "sheets/edge_matching.h"
#include "sheets/river_network.h"
#include "sheets/sheet_network.h"
#include "tools/check/check_output.h"

#include <map>

namespace catalogue {

bool Rejoin(Store& store, const std::vector<SheetRows*>& incoming, const sheets::Datum& common, double toleranceMetres)
{
    // The stored rows, then the incoming ones (pointers into `incoming`, changed in place).
    std::vector<SheetRow> storedSheets;
    std::vector<SegmentRow> storedSegments;
    std::vector<SheetRow*> sheetRows;
    std::vector<SegmentRow*> segments;
    std::map<std::string, std::size_t> sheetIndex;
    std::vector<sheets::SheetEdges> edges;
    const auto takeSheet = [&](SheetRow& row) {
        sheetIndex.emplace(row.key, sheetRows.size());
        edges.push_back({sheetRows.size(), row.column, row.row, row.corners, {}});
        sheetRows.push_back(&row);
    };
    const auto takePoint = [&](const EndPointRow& point) {
        const auto sheet = sheetIndex.find(point.sheet);
        if (sheet != sheetIndex.end() && point.location >= 1 && point.location <= 8)
            edges[sheet->second].points.push_back({point.number, point.location, 0, point.at});
    };
    if (!store.Select(SheetsTable(), true, false, [&](Record& record) { storedSheets.push_back(SheetOf(record)); }))
        return false;
    for (SheetRow& row : storedSheets)
        takeSheet(row);
    for (SheetRows* rows : incoming)
        takeSheet(rows->sheet);
    if (!store.Select(EndPointsTable(), true, false, [&](Record& record) { takePoint(EndPointOf(record)); }))
        return false;
    for (SheetRows* rows : incoming)
        for (const EndPointRow& point : rows->points)
            takePoint(point);
    if (!store.Select(SegmentsTable(), false, false, [&](Record& record) { storedSegments.push_back(SegmentOf(record)); }))
        return false;
    for (SegmentRow& segment : storedSegments)
        segments.push_back(&segment);
    for (SheetRows* rows : incoming)
        for (SegmentRow& segment : rows->segments)
            segments.push_back(&segment);
    const std::size_t storedSheetCount = storedSheets.size(), storedSegmentCount = storedSegments.size();

    const sheets::EdgeMatching matching = sheets::MatchEdges(edges, common, toleranceMetres);
    sheets::RiverNetwork network;
    std::vector<std::size_t> indexes;
    for (const SegmentRow* segment : segments) {
        const std::size_t sheet = sheetIndex.at(segment->sheet);
        indexes.push_back(network.AddSegment(network.Node(sheet, segment->upstream), network.Node(sheet, segment->downstream)));
    }
    sheets::JoinAtMatches(network, edges, matching.matches);
    const sheets::NetworkOrders orders = network.Orders();
    // Each network named by its outlet's key, as the export of the files names it.
    std::vector<sheets::SegmentId> ids(orders.network.size());
    std::vector<std::string> keys(orders.network.size());
    for (std::size_t s = 0; s < segments.size(); ++s) {
        ids[indexes[s]] = {segments[s]->sheet, segments[s]->segment};
        keys[indexes[s]] = segments[s]->key;
    }
    const std::vector<std::string> names = sheets::NetworkKeys(orders, ids, keys);
    const Table& table = SegmentsTable();
    const std::vector<int> orderColumns{ColumnIndex(table, "strahler"), ColumnIndex(table, "shreve"), ColumnIndex(table, "network")};
    for (std::size_t s = 0; s < segments.size(); ++s) {
        SegmentRow& segment = *segments[s];
        const std::size_t i = indexes[s];
        const std::string& name = names[i];
        if (segment.strahler == orders.strahler[i] && segment.shreve == orders.shreve[i] && segment.network == name)
            continue;
        segment.strahler = orders.strahler[i];
        segment.shreve = orders.shreve[i];
        segment.network = name;
        if (s < storedSegmentCount && !store.Update(table, segment.key, orderColumns, RecordOf(segment)))
            return false;
    }

    // Each sheet's findings: its own and those against its neighbours.
    std::vector<std::string> findings(sheetRows.size());
    for (std::size_t s = 0; s < sheetRows.size(); ++s)
        findings[s] = sheetRows[s]->checks;
    for (const sheets::SheetFinding& finding : matching.findings)
        findings[finding.file] += check::FindingLine({sheetRows[finding.file]->key, finding.finding}) + "\n";
    const std::vector<int> findingColumns{ColumnIndex(SheetsTable(), "status"), ColumnIndex(SheetsTable(), "findings")};
    for (std::size_t s = 0; s < sheetRows.size(); ++s) {
        SheetRow& sheet = *sheetRows[s];
        const std::string status = findings[s].empty() ? kCheckedClean : kWithFindings;
        if (sheet.findings == findings[s] && sheet.status == status)
            continue;
        sheet.findings = findings[s];
        sheet.status = status;
        if (s < storedSheetCount && !store.Update(SheetsTable(), sheet.key, findingColumns, RecordOf(sheet)))
            return false;
    }
    return true;
}

}  // namespace catalogue
