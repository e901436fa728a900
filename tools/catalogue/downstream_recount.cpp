#include "tools/catalogue/downstream_recount.h"

#include "sheets/river_network.h"
#include "sheets/union_find.h"

#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace catalogue {
namespace {

using Ends = std::pair<std::string, std::string>;

// A segment in the recount: one in memory (a neighbour's or an incoming one) or one read from the store.
struct Walked {
    SegmentRow* row;
    Ends ends;     // where it stands now
    bool stored;   // it is in the store (an incoming one is not yet)
};

// Names of places and of stored networks, joined into the networks they make now.
class Joined {
public:
    std::size_t Of(const std::string& name)
    {
        const auto [at, added] = index_.try_emplace(name, 0);
        if (added)
            at->second = sets_.Add();
        return sets_.Find(at->second);
    }
    void Join(const std::string& a, const std::string& b) { sets_.Join(Of(a), Of(b)); }

private:
    std::unordered_map<std::string, std::size_t> index_;
    sheets::UnionFind sets_;
};

std::string PlaceName(const std::string& place) { return "place " + place; }
std::string NetworkName(const std::string& network) { return "network " + network; }

}  // namespace

const std::vector<int>& SegmentOrderColumns()
{
    static const std::vector<int> columns{ColumnIndex(SegmentsTable(), "strahler"), ColumnIndex(SegmentsTable(), "shreve"),
                                          ColumnIndex(SegmentsTable(), "network"), ColumnIndex(SegmentsTable(), "up_node"),
                                          ColumnIndex(SegmentsTable(), "down_node")};
    return columns;
}

bool RecountDownstream(Store& store, std::vector<SegmentRow>& nearSegments, const std::vector<SheetRows*>& incoming,
                       const std::vector<std::string>& nearSheets, const EndsOf& endsOf, bool& counted)
{
    counted = false;
    const Table& table = SegmentsTable();
    std::vector<Walked> memory;
    for (SegmentRow& segment : nearSegments)
        memory.push_back({&segment, endsOf(segment), true});
    std::vector<std::string> skipped = nearSheets;
    std::unordered_set<std::string> incomingSheets;
    for (SheetRows* rows : incoming) {
        skipped.push_back(rows->sheet.key);
        incomingSheets.insert(rows->sheet.key);
        for (SegmentRow& segment : rows->segments)
            memory.push_back({&segment, endsOf(segment), false});
    }

    // A place named by an incoming sheet's end point is only on it and its neighbours: none of
    // the store's other segments reach it.
    const auto elsewhereToo = [&](const std::string& place) {
        return !incomingSheets.count(place.substr(0, place.rfind('#')));
    };

    // The places that change: those of the incoming segments and the neighbours' renamed ones
    // (old and new names). A place whose end points now stand apart is a split: not counted here.
    std::unordered_set<std::string> changed;
    std::map<std::string, std::string> renamed;
    for (const Walked& walked : memory) {
        if (!walked.stored) {
            changed.insert({walked.ends.first, walked.ends.second});
            continue;
        }
        const Ends old{walked.row->upNode, walked.row->downNode};
        for (const auto& [from, to] : {std::pair{old.first, walked.ends.first}, std::pair{old.second, walked.ends.second}}) {
            const auto [at, added] = renamed.try_emplace(from, to);
            if (!added && at->second != to)
                return true;
            if (from != to)
                changed.insert({from, to});
        }
    }

    // The segments to count: those that change or start at a changed place, and every segment
    // downstream of them (the store's walked in one statement a round, skipping the neighbours'
    // and incoming sheets, whose segments are in memory with their new places).
    std::vector<Walked> counting;
    std::deque<SegmentRow> read;
    std::unordered_set<std::string> taken;
    std::unordered_multimap<std::string, std::size_t> memoryFrom;  // by upstream place
    for (std::size_t m = 0; m < memory.size(); ++m)
        memoryFrom.emplace(memory[m].ends.first, m);
    std::deque<std::string> inMemory;
    std::vector<std::string> inStore;
    const auto take = [&](const Walked& walked) {
        if (!taken.insert(walked.row->key).second)
            return;
        counting.push_back(walked);
        inMemory.push_back(walked.ends.second);
    };
    for (const Walked& walked : memory)
        if (!walked.stored || walked.ends != Ends{walked.row->upNode, walked.row->downNode} || changed.count(walked.ends.first)) {
            take(walked);
            if (elsewhereToo(walked.ends.second))
                inStore.push_back(walked.ends.second);
        }
    while (!inMemory.empty() || !inStore.empty()) {
        while (!inMemory.empty()) {
            const auto [first, last] = memoryFrom.equal_range(inMemory.front());
            inMemory.pop_front();
            for (auto it = first; it != last; ++it) {
                const bool fresh = !taken.count(memory[it->second].row->key);
                take(memory[it->second]);
                if (fresh && elsewhereToo(memory[it->second].ends.second))
                    inStore.push_back(memory[it->second].ends.second);
            }
        }
        if (inStore.empty())
            break;
        const std::vector<std::string> from = std::move(inStore);
        inStore.clear();
        if (!store.SelectDownstream(from, skipped, [&](Record& record) {
                SegmentRow& row = read.emplace_back(SegmentOf(record));
                take({&row, {row.upNode, row.downNode}, true});
            }))
            return false;
    }

    // The branches flowing in from outside what is counted keep their orders (0: below a cycle).
    std::unordered_set<std::string> starts;
    std::vector<std::string> startsElsewhere;
    for (const Walked& walked : counting)
        if (starts.insert(walked.ends.first).second && elsewhereToo(walked.ends.first))
            startsElsewhere.push_back(walked.ends.first);
    std::vector<Walked> inflows;
    for (const Walked& walked : memory)
        if (!taken.count(walked.row->key) && starts.count(walked.ends.second))
            inflows.push_back(walked);
    const std::set<std::string> skippedSheets(skipped.begin(), skipped.end());
    if (!store.SelectWhere(table, ColumnIndex(table, "down_node"), startsElsewhere, false, [&](Record& record) {
            SegmentRow row = SegmentOf(record);
            if (skippedSheets.count(row.sheet) || taken.count(row.key))
                return;
            SegmentRow& kept = read.emplace_back(std::move(row));
            inflows.push_back({&kept, {kept.upNode, kept.downNode}, true});
        }))
        return false;

    // Orders counted downstream as in a whole network's count, from the branches' orders.
    std::unordered_multimap<std::string, std::size_t> into, from;
    for (std::size_t c = 0; c < counting.size(); ++c) {
        into.emplace(counting[c].ends.second, c);
        from.emplace(counting[c].ends.first, c);
    }
    std::unordered_multimap<std::string, const Walked*> branches;
    for (const Walked& walked : inflows)
        branches.emplace(walked.ends.second, &walked);
    std::vector<int> strahler(counting.size(), 0), shreve(counting.size(), 0);
    std::vector<std::size_t> waiting(counting.size(), 0);
    std::deque<std::size_t> ready;
    for (std::size_t c = 0; c < counting.size(); ++c) {
        waiting[c] = into.count(counting[c].ends.first);
        const auto [first, last] = branches.equal_range(counting[c].ends.first);
        for (auto it = first; it != last; ++it)
            if (it->second->row->strahler == 0)
                ++waiting[c];  // below a cycle: never counted
        if (waiting[c] == 0)
            ready.push_back(c);
    }
    while (!ready.empty()) {
        const std::size_t c = ready.front();
        ready.pop_front();
        sheets::Confluence confluence;
        const auto [first, last] = into.equal_range(counting[c].ends.first);
        for (auto it = first; it != last; ++it)
            confluence.Add(strahler[it->second], shreve[it->second]);
        const auto [bFirst, bLast] = branches.equal_range(counting[c].ends.first);
        for (auto it = bFirst; it != bLast; ++it)
            confluence.Add(it->second->row->strahler, it->second->row->shreve);
        strahler[c] = confluence.Strahler();
        shreve[c] = confluence.Shreve();
        const auto [nFirst, nLast] = from.equal_range(counting[c].ends.second);
        for (auto it = nFirst; it != nLast; ++it)
            if (--waiting[it->second] == 0)
                ready.push_back(it->second);
    }

    // The networks now: the stored ones these segments belong to, joined at their places.
    Joined joined;
    std::set<std::string> oldNetworks;
    const auto join = [&](const Walked& walked) {
        joined.Join(PlaceName(walked.ends.first), PlaceName(walked.ends.second));
        if (walked.stored) {
            joined.Join(PlaceName(walked.ends.first), NetworkName(walked.row->network));
            oldNetworks.insert(walked.row->network);
        }
    };
    for (const Walked& walked : counting)
        join(walked);
    for (const Walked& walked : inflows)
        join(walked);
    for (const Walked& walked : memory)
        if (changed.count(walked.ends.first) || changed.count(walked.ends.second))
            join(walked);
    // Each network's outlets: what is counted and flows on nowhere, and the stored networks'
    // outlets that nothing now flows on from. A network's key is its outlet of the least id.
    std::map<std::size_t, const SegmentRow*> outletOf;
    const auto offer = [&](std::size_t network, const SegmentRow& outlet) {
        const auto [at, added] = outletOf.try_emplace(network, &outlet);
        if (!added && std::tie(outlet.sheet, outlet.segment) < std::tie(at->second->sheet, at->second->segment))
            at->second = &outlet;
    };
    for (const Walked& walked : counting)
        if (!from.count(walked.ends.second))
            offer(joined.Of(PlaceName(walked.ends.first)), *walked.row);
    std::deque<SegmentRow> outlets;
    if (!store.SelectOutlets({oldNetworks.begin(), oldNetworks.end()}, [&](Record& record) {
            SegmentRow row = SegmentOf(record);
            if (taken.count(row.key) || starts.count(renamed.count(row.downNode) ? renamed[row.downNode] : row.downNode))
                return;
            offer(joined.Of(NetworkName(row.network)), outlets.emplace_back(std::move(row)));
        }))
        return false;
    std::map<std::string, std::string> keyOf;  // each stored network's key now
    for (const std::string& network : oldNetworks) {
        const auto outlet = outletOf.find(joined.Of(NetworkName(network)));
        if (outlet == outletOf.end())
            return true;  // on a cycle: counted whole
        keyOf[network] = outlet->second->key;
    }
    std::map<std::size_t, std::string> networkOf;
    for (const Walked& walked : counting) {
        const auto outlet = outletOf.find(joined.Of(PlaceName(walked.ends.first)));
        if (outlet == outletOf.end())
            return true;
        networkOf[joined.Of(PlaceName(walked.ends.first))] = outlet->second->key;
    }

    // Written: what is counted, then the rest of each merged or moved network under its new key
    // (what is counted already carries it).
    for (std::size_t c = 0; c < counting.size(); ++c) {
        SegmentRow& row = *counting[c].row;
        const std::string& network = networkOf.at(joined.Of(PlaceName(counting[c].ends.first)));
        if (row.strahler == strahler[c] && row.shreve == shreve[c] && row.network == network &&
            Ends{row.upNode, row.downNode} == counting[c].ends)
            continue;
        row.strahler = strahler[c];
        row.shreve = shreve[c];
        row.network = network;
        row.upNode = counting[c].ends.first;
        row.downNode = counting[c].ends.second;
        if (counting[c].stored && !store.Update(table, row.key, SegmentOrderColumns(), RecordOf(row)))
            return false;
    }
    std::map<std::string, std::vector<std::string>> renaming;
    for (const auto& [network, key] : keyOf)
        if (network != key)
            renaming[key].push_back(network);
    for (const auto& [key, networks] : renaming)
        if (!store.RenameNetworks(networks, key))
            return false;
    counted = true;
    return true;
}

}  // namespace catalogue
