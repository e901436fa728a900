// A store's segment lookups from one reading of the whole table, for a store that cannot ask
// them of itself (a GeoPackage, read through GDAL, where an add reads every segment anyway).

#include "tools/catalogue/catalogue_store.h"

#include <deque>
#include <set>
#include <unordered_map>

namespace catalogue {
namespace {

struct Ends {
    std::string up, down;
};

Ends EndsOf(const Record& record)
{
    // The column positions are looked up once, on the first call, and kept for all records.
    static const int up = ColumnIndex(SegmentsTable(), "up_node"), down = ColumnIndex(SegmentsTable(), "down_node");
    return {std::get<std::string>(record.values[static_cast<std::size_t>(up)]),
            std::get<std::string>(record.values[static_cast<std::size_t>(down)])};
}

const std::string& TextOf(const Record& record, int column) { return std::get<std::string>(record.values[static_cast<std::size_t>(column)]); }

}  // namespace

// Walks breadth first from the given nodes, following each segment from its up_node to its
// down_node, and hands over the segments passed. Segments of skipped sheets are left out before
// the walk, so it does not continue through them either.
bool Store::SelectDownstream(const std::vector<std::string>& nodes, const std::vector<std::string>& skipSheets,
                             const std::function<void(Record&)>& each)
{
    const Table& table = SegmentsTable();
    const std::set<std::string> skipped(skipSheets.begin(), skipSheets.end());
    std::vector<Record> records;
    std::unordered_multimap<std::string, std::size_t> startingAt;
    if (!Select(table, false, false, [&](Record& record) {
            if (skipped.count(TextOf(record, table.sheetColumn)))
                return;
            // Indexed before the move below empties the record; records.size() is the position it
            // is about to take.
            startingAt.emplace(EndsOf(record).up, records.size());
            records.push_back(std::move(record));
        }))
        return false;
    std::vector<bool> reached(records.size(), false);
    std::deque<std::string> places(nodes.begin(), nodes.end());
    std::set<std::string> seen(nodes.begin(), nodes.end());
    while (!places.empty()) {
        const auto [first, last] = startingAt.equal_range(places.front());
        places.pop_front();
        for (auto it = first; it != last; ++it) {
            reached[it->second] = true;
            const std::string down = EndsOf(records[it->second]).down;
            // A node is queued once, so a loop ends: from A, the segments A-B, B-C and C-A queue B
            // and C, and A is already seen.
            if (seen.insert(down).second)
                places.push_back(down);
        }
    }
    // Handed over in the table's reading order, not in the order of the walk.
    for (std::size_t r = 0; r < records.size(); ++r)
        if (reached[r])
            each(records[r]);
    return true;
}

bool Store::SelectOutlets(const std::vector<std::string>& networks, const std::function<void(Record&)>& each)
{
    const Table& table = SegmentsTable();
    const std::set<std::string> wanted(networks.begin(), networks.end());
    std::vector<Record> records;
    std::set<std::string> starts;
    if (!Select(table, false, false, [&](Record& record) {
            // Noted for every segment, wanted or not, because a segment is an outlet only if no
            // segment of any network starts at its down_node.
            starts.insert(EndsOf(record).up);
            if (wanted.count(TextOf(record, table.lookupColumn)))
                records.push_back(std::move(record));
        }))
        return false;
    for (Record& record : records)
        if (!starts.count(EndsOf(record).down))
            each(record);
    return true;
}

bool Store::RenameNetworks(const std::vector<std::string>& from, const std::string& to)
{
    const Table& table = SegmentsTable();
    const std::set<std::string> renamed(from.begin(), from.end());
    // Keys are gathered first and updated afterwards, so the table is not changed while Select is
    // still reading it.
    std::vector<std::string> keys;
    if (!Select(table, false, false, [&](Record& record) {
            const std::string& network = TextOf(record, table.lookupColumn);
            // Segments already named to are passed over, even when from lists that name too.
            if (network != to && renamed.count(network))
                keys.push_back(TextOf(record, table.keyColumn));
        }))
        return false;
    // Only the network is filled in, matching the single column named to Update.
    Record record;
    record.values.assign(table.columns.size(), Value{});
    record.values[static_cast<std::size_t>(table.lookupColumn)] = to;
    for (const std::string& key : keys)
        if (!Update(table, key, {table.lookupColumn}, record))
            return false;
    return true;
}

}  // namespace catalogue
