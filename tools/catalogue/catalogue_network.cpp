#include "tools/catalogue/catalogue_network.h"

#include "tools/catalogue/sheet_neighbourhood.h"

#include "sheets/edge_matching.h"
#include "sheets/river_network.h"
#include "sheets/sheet_network.h"
#include "sheets/union_find.h"
#include "tools/check/check_output.h"

#include <map>
#include <unordered_map>

namespace catalogue {
namespace {

std::string PlaceName(const std::string& sheet, int number) { return sheet + "#" + std::to_string(number); }

Extent ExtentOf(const SheetRow& sheet, const std::vector<EndPointRow>& points = {})
{
    Extent extent;
    for (const sheets::LatLon& corner : sheet.corners)
        extent.Add(corner);
    for (const EndPointRow& point : points)
        extent.Add(point.at);
    return extent;
}

// The places of the end points of the sheets matched together: end points matched across an edge
// are one place, named by the least of their names, which does not depend on the order the
// sheets came in.
class Places {
public:
    Places(const std::vector<sheets::SheetEdges>& edges, const std::vector<const SheetRow*>& sheets,
           const std::vector<sheets::EdgeMatch>& matches)
        : sheets_(sheets)
    {
        for (std::size_t s = 0; s < edges.size(); ++s) {
            first_.push_back(names_.size());
            std::map<int, std::size_t>& byNumber = numbers_.emplace_back();
            for (std::size_t p = 0; p < edges[s].points.size(); ++p) {
                const std::size_t place = joined_.Add();
                const auto [at, added] = byNumber.try_emplace(edges[s].points[p].number, place);
                names_.push_back(PlaceName(sheets[s]->key, edges[s].points[p].number));
                if (!added)
                    joined_.Join(at->second, place);  // one end point given twice on the edge
            }
        }
        for (const sheets::EdgeMatch& match : matches)
            joined_.Join(first_[match.sheet] + match.point, first_[match.otherSheet] + match.otherPoint);
        for (std::size_t n = 0; n < names_.size(); ++n) {
            const auto [least, added] = least_.try_emplace(joined_.Find(n), n);
            if (!added && names_[n] < names_[least->second])
                least->second = n;
        }
    }

    // The place of end point `number` of sheet `sheet` (an index into the edges).
    std::string Of(std::size_t sheet, int number)
    {
        const auto at = numbers_[sheet].find(number);
        if (at == numbers_[sheet].end())
            return PlaceName(sheets_[sheet]->key, number);  // inside the sheet: its own place
        return names_[least_.at(joined_.Find(at->second))];
    }

private:
    const std::vector<const SheetRow*>& sheets_;
    std::vector<std::size_t> first_;  // each sheet's first edge end point among all
    std::vector<std::map<int, std::size_t>> numbers_;
    std::vector<std::string> names_;
    sheets::UnionFind joined_;
    std::unordered_map<std::size_t, std::size_t> least_;
};

}  // namespace

bool Rejoin(Store& store, const std::vector<SheetRows*>& incoming, const std::set<std::string>& replaced,
            const sheets::Datum& common, double toleranceMetres)
{
    // Every stored sheet's extent (a small table); the sheets being replaced lend theirs to the
    // changed ones, as their neighbours lose them.
    std::vector<SheetRow> stored;
    std::vector<Extent> changed;
    if (!store.Select(SheetsTable(), true, false, [&](Record& record) {
            SheetRow row = SheetOf(record);
            if (replaced.count(row.key))
                changed.push_back(ExtentOf(row));
            else
                stored.push_back(std::move(row));
        }))
        return false;
    for (const SheetRows* rows : incoming)
        changed.push_back(ExtentOf(rows->sheet, rows->points));
    std::vector<Extent> extents;
    for (const SheetRow& row : stored)
        extents.push_back(ExtentOf(row));
    const Neighbourhood neighbourhood(std::move(extents));
    // The neighbours, whose matches, places and findings may change, and theirs, which those
    // are matched against.
    const std::vector<std::size_t> near = neighbourhood.Around(changed);
    std::vector<Extent> nearExtents;
    for (std::size_t s : near)
        nearExtents.push_back(neighbourhood.Of(s));
    const std::vector<std::size_t> reached = neighbourhood.Around(nearExtents);

    // The sheets matched: those reached, in the catalogue's order, then those coming in.
    std::vector<const SheetRow*> sheets;
    std::vector<sheets::SheetEdges> edges;
    std::map<std::string, std::size_t> indexOf;
    const auto take = [&](const SheetRow& row) {
        indexOf.emplace(row.key, sheets.size());
        edges.push_back({sheets.size(), row.column, row.row, row.corners, {}});
        sheets.push_back(&row);
    };
    std::vector<std::string> reachedKeys;
    for (std::size_t s : reached) {
        take(stored[s]);
        reachedKeys.push_back(stored[s].key);
    }
    const std::size_t storedCount = sheets.size();
    for (const SheetRows* rows : incoming)
        take(rows->sheet);
    const auto takePoint = [&](const EndPointRow& point) {
        const auto sheet = indexOf.find(point.sheet);
        if (sheet != indexOf.end() && point.location >= 1 && point.location <= 8)
            edges[sheet->second].points.push_back({point.number, point.location, 0, point.at});
    };
    if (!store.SelectWhere(EndPointsTable(), EndPointsTable().sheetColumn, reachedKeys, true,
                           [&](Record& record) { takePoint(EndPointOf(record)); }))
        return false;
    for (const SheetRows* rows : incoming)
        for (const EndPointRow& point : rows->points)
            takePoint(point);
    const sheets::EdgeMatching matching = sheets::MatchEdges(edges, common, toleranceMetres);
    Places places(edges, sheets, matching.matches);

    // The networks reached: those of the neighbours' segments and of the replaced sheets'.
    std::set<std::string> nearKeys;
    for (std::size_t s : near)
        nearKeys.insert(stored[s].key);
    std::vector<std::string> askedSheets(nearKeys.begin(), nearKeys.end());
    askedSheets.insert(askedSheets.end(), replaced.begin(), replaced.end());
    std::set<std::string> networks;
    const Table& table = SegmentsTable();
    if (!store.SelectWhere(table, table.sheetColumn, askedSheets, false,
                           [&](Record& record) { networks.insert(SegmentOf(record).network); }))
        return false;
    std::vector<SegmentRow> storedSegments;
    if (!store.SelectWhere(table, table.lookupColumn, {networks.begin(), networks.end()}, false, [&](Record& record) {
            SegmentRow segment = SegmentOf(record);
            if (!replaced.count(segment.sheet))
                storedSegments.push_back(std::move(segment));
        }))
        return false;

    // Those networks counted again whole, with the segments coming in, from their places: a
    // neighbour's ends stand where the matching now puts them.
    std::vector<SegmentRow*> segments;
    for (SegmentRow& segment : storedSegments)
        segments.push_back(&segment);
    for (SheetRows* rows : incoming)
        for (SegmentRow& segment : rows->segments)
            segments.push_back(&segment);
    std::vector<std::pair<std::string, std::string>> ends(segments.size());
    std::map<std::string, std::size_t> nodeOf;
    sheets::RiverNetwork network;  // its segments in the order of `segments`
    std::vector<sheets::SegmentId> ids;
    std::vector<std::string> keys;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const SegmentRow& segment = *segments[s];
        const auto sheet = nearKeys.count(segment.sheet) || s >= storedSegments.size() ? indexOf.find(segment.sheet) : indexOf.end();
        ends[s] = sheet == indexOf.end() ? std::pair{segment.upNode, segment.downNode}
                                         : std::pair{places.Of(sheet->second, segment.upstream), places.Of(sheet->second, segment.downstream)};
        const auto node = [&](const std::string& name) {
            return network.Node(nodeOf.try_emplace(name, nodeOf.size()).first->second, 0);
        };
        network.AddSegment(node(ends[s].first), node(ends[s].second));
        ids.emplace_back(segment.sheet, segment.segment);
        keys.push_back(segment.key);
    }
    const sheets::NetworkOrders orders = network.Orders();
    const std::vector<std::string> names = sheets::NetworkKeys(orders, ids, keys);
    const std::vector<int> orderColumns{ColumnIndex(table, "strahler"), ColumnIndex(table, "shreve"), ColumnIndex(table, "network"),
                                        ColumnIndex(table, "up_node"), ColumnIndex(table, "down_node")};
    for (std::size_t s = 0; s < segments.size(); ++s) {
        SegmentRow& segment = *segments[s];
        const std::size_t i = s;
        if (segment.strahler == orders.strahler[i] && segment.shreve == orders.shreve[i] && segment.network == names[i] &&
            segment.upNode == ends[s].first && segment.downNode == ends[s].second)
            continue;
        segment.strahler = orders.strahler[i];
        segment.shreve = orders.shreve[i];
        segment.network = names[i];
        segment.upNode = ends[s].first;
        segment.downNode = ends[s].second;
        if (s < storedSegments.size() && !store.Update(table, segment.key, orderColumns, RecordOf(segment)))
            return false;
    }

    // The findings of the neighbours and of the sheets coming in: their own and those against
    // their neighbours (all of which were matched).
    std::vector<std::string> findings(sheets.size());
    for (std::size_t s = 0; s < sheets.size(); ++s)
        findings[s] = sheets[s]->checks;
    for (const sheets::SheetFinding& finding : matching.findings)
        findings[finding.file] += check::FindingLine({sheets[finding.file]->key, finding.finding}) + "\n";
    const std::vector<int> findingColumns{ColumnIndex(SheetsTable(), "status"), ColumnIndex(SheetsTable(), "findings")};
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (s < storedCount && !nearKeys.count(sheets[s]->key))
            continue;  // beyond the neighbours: matched only to be matched against
        SheetRow& sheet = s < storedCount ? stored[reached[s]] : incoming[s - storedCount]->sheet;
        const std::string status = findings[s].empty() ? kCheckedClean : kWithFindings;
        if (sheet.findings == findings[s] && sheet.status == status)
            continue;
        sheet.findings = findings[s];
        sheet.status = status;
        if (s < storedCount && !store.Update(SheetsTable(), sheet.key, findingColumns, RecordOf(sheet)))
            return false;
    }
    return true;
}

}  // namespace catalogue
