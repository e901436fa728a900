/*
 * Turns segments between joined end points into stream orders, outlet flags and network numbers.
 * Node hands out indices into a union-find, and AddSegment stores them unresolved. Orders looks up
 * their representatives when it runs, so joins may come before or after the segments they touch,
 * but must precede Orders.
 */
#include "sheets/river_network.h"

#include <deque>

namespace sheets {

std::size_t RiverNetwork::Node(std::size_t sheet, int number)
{
    // The index offered is the size before Add, so a new end point gets the next free one and a
    // known one keeps its own.
    const auto [it, added] = nodes_.try_emplace({sheet, number}, places_.Size());
    if (added)
        places_.Add();
    return it->second;
}

void RiverNetwork::Join(std::size_t a, std::size_t b) { places_.Join(a, b); }

std::size_t RiverNetwork::AddSegment(std::size_t upstream, std::size_t downstream)
{
    segments_.emplace_back(upstream, downstream);
    return segments_.size() - 1;
}

NetworkOrders RiverNetwork::Orders()
{
    const std::size_t count = segments_.size();
    NetworkOrders orders{std::vector<int>(count, 0), std::vector<int>(count, 0), std::vector<int>(count, 0),
                         std::vector<bool>(count, false)};
    // The segments flowing into each node, and those leaving it.
    std::vector<std::vector<std::size_t>> into(places_.Size()), out(places_.Size());
    for (std::size_t s = 0; s < count; ++s) {
        into[places_.Find(segments_[s].second)].push_back(s);
        out[places_.Find(segments_[s].first)].push_back(s);
    }
    for (std::size_t s = 0; s < count; ++s)
        orders.outlet[s] = out[places_.Find(segments_[s].second)].empty();
    // A segment is counted once every segment flowing into its upstream node is.
    std::vector<std::size_t> waiting(count);
    std::deque<std::size_t> ready;
    for (std::size_t s = 0; s < count; ++s)
        if ((waiting[s] = into[places_.Find(segments_[s].first)].size()) == 0)
            ready.push_back(s);
    // Segments on a cycle, and those fed by one, never get down to zero waiting, so they keep
    // their initial 0.
    while (!ready.empty()) {
        const std::size_t s = ready.front();
        ready.pop_front();
        const std::vector<std::size_t>& inflows = into[places_.Find(segments_[s].first)];
        int highest = 0, atHighest = 0, shreve = 0;
        for (std::size_t in : inflows) {
            shreve += orders.shreve[in];
            if (orders.strahler[in] > highest) {
                highest = orders.strahler[in];
                atHighest = 1;
            } else if (orders.strahler[in] == highest) {
                ++atHighest;
            }
        }
        // Inflows of Strahler order 2, 2 and 1 give 3, while 2 and 1 give 2. Shreve orders simply
        // add up.
        orders.strahler[s] = inflows.empty() ? 1 : atHighest >= 2 ? highest + 1 : highest;
        orders.shreve[s] = inflows.empty() ? 1 : shreve;
        for (std::size_t next : out[places_.Find(segments_[s].second)])
            if (--waiting[next] == 0)
                ready.push_back(next);
    }

    // Networks: the segments that share nodes, numbered in the order of their first segment. The
    // places joined so far, joined further along every segment.
    UnionFind networks = places_;
    // Joining in the copy keeps a segment's two ends separate nodes in places_.
    for (const auto& [up, down] : segments_)
        networks.Join(up, down);
    std::map<std::size_t, int> numbers;
    // The size is read before the insertion, so the first network gets 1.
    for (std::size_t s = 0; s < count; ++s)
        orders.network[s] =
            numbers.try_emplace(networks.Find(segments_[s].first), static_cast<int>(numbers.size()) + 1).first->second;
    return orders;
}

}  // namespace sheets
