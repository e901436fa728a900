/*
 * Keeps end points as nodes in a union-find forest and segments as pairs of node indices, and
 * works out stream orders and network numbers from them. Node hands out the indices that Join
 * merges and AddSegment stores. Stored indices are not rewritten by a join, so Orders looks up
 * their roots and sees every join made before it, even one made after the segment was added. Call
 * Orders last: it covers just what was added by then.
 */
#include "river_network.h"

#include <algorithm>
#include <deque>

namespace exporting {

std::size_t RiverNetwork::Node(std::size_t sheet, int number)
{
    // The next free index is offered, and try_emplace uses it only for a new key; a known end
    // point keeps its node.
    const auto [it, added] = nodes_.try_emplace({sheet, number}, parent_.size());
    if (added)
        parent_.push_back(parent_.size());
    return it->second;
}

std::size_t RiverNetwork::Root(std::size_t node)
{
    while (parent_[node] != node) {
        // Path halving: skipping to the grandparent shortens the chain for later lookups without
        // changing any root.
        parent_[node] = parent_[parent_[node]];
        node = parent_[node];
    }
    return node;
}

void RiverNetwork::Join(std::size_t a, std::size_t b)
{
    const std::size_t ra = Root(a), rb = Root(b);
    if (ra != rb)
        parent_[std::max(ra, rb)] = std::min(ra, rb);
}

std::size_t RiverNetwork::AddSegment(std::size_t upstream, std::size_t downstream)
{
    segments_.emplace_back(upstream, downstream);
    return segments_.size() - 1;
}

NetworkOrders RiverNetwork::Orders()
{
    const std::size_t count = segments_.size();
    NetworkOrders orders{std::vector<int>(count, 0), std::vector<int>(count, 0), std::vector<int>(count, 0)};
    // The segments flowing into each node, and those leaving it.
    std::vector<std::vector<std::size_t>> into(parent_.size()), out(parent_.size());
    for (std::size_t s = 0; s < count; ++s) {
        into[Root(segments_[s].second)].push_back(s);
        out[Root(segments_[s].first)].push_back(s);
    }
    // A segment is counted once every segment flowing into its upstream node is.
    std::vector<std::size_t> waiting(count);
    std::deque<std::size_t> ready;
    // Segments without inflow are the sources. One on a cycle, or fed by one, stays waiting and
    // keeps its zeros.
    for (std::size_t s = 0; s < count; ++s)
        if ((waiting[s] = into[Root(segments_[s].first)].size()) == 0)
            ready.push_back(s);
    while (!ready.empty()) {
        const std::size_t s = ready.front();
        ready.pop_front();
        const std::vector<std::size_t>& inflows = into[Root(segments_[s].first)];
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
        // Two inflows of order 2 give 3; inflows of 2, 1 and 1 stay at 2.
        orders.strahler[s] = inflows.empty() ? 1 : atHighest >= 2 ? highest + 1 : highest;
        orders.shreve[s] = inflows.empty() ? 1 : shreve;
        for (std::size_t next : out[Root(segments_[s].second)])
            if (--waiting[next] == 0)
                ready.push_back(next);
    }

    // Networks: the segments that share nodes, numbered in the order of their first segment.
    std::vector<std::size_t> component(parent_.size());
    // A second forest over the roots, because merging a segment's two ends in parent_ would make
    // them one place.
    for (std::size_t n = 0; n < parent_.size(); ++n)
        component[n] = n;
    const auto find = [&](std::size_t n) {
        while (component[n] != n)
            n = component[n] = component[component[n]];
        return n;
    };
    for (const auto& [up, down] : segments_) {
        const std::size_t a = find(Root(up)), b = find(Root(down));
        if (a != b)
            component[std::max(a, b)] = std::min(a, b);
    }
    std::map<std::size_t, int> numbers;
    // The size is read before the insertion, so the first network gets 1.
    for (std::size_t s = 0; s < count; ++s)
        orders.network[s] = numbers.try_emplace(find(Root(segments_[s].first)), static_cast<int>(numbers.size()) + 1)
                                .first->second;
    return orders;
}

}  // namespace exporting
