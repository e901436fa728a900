/*
 * Small river networks are built by hand and the orders given to their segments compared with
 * worked values. A node is asked for by a pair of numbers, and a segment runs from its upstream
 * node to its downstream one. `Orders` is called once the segments and joins are in place, and its
 * vectors hold one entry for each segment, in the order of adding.
 */
#include "sheets/river_network.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sheets::RiverNetwork;

// Two sources meet, a third joins below: Strahler 1, 1, 2, then 2 on; Shreve 1, 1, 2, 1, 3.
TEST(RiverNetwork, CountsStrahlerAndShreveDownstream)
{
    RiverNetwork network;
    const auto a = network.Node(0, 1), b = network.Node(0, 2), c = network.Node(0, 3), d = network.Node(0, 4),
               e = network.Node(0, 5), f = network.Node(0, 6);
    network.AddSegment(a, c);
    network.AddSegment(b, c);
    network.AddSegment(c, e);
    network.AddSegment(d, e);
    network.AddSegment(e, f);
    const auto orders = network.Orders();
    // The last segment receives a 2 and a 1. The highest comes only once, so Strahler stays 2,
    // while Shreve adds 2 + 1 = 3.
    EXPECT_EQ(orders.strahler, (std::vector<int>{1, 1, 2, 1, 2}));
    EXPECT_EQ(orders.shreve, (std::vector<int>{1, 1, 2, 1, 3}));
    EXPECT_EQ(orders.network, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(RiverNetwork, TwoOfTheHighestOrderRaiseIt)
{
    RiverNetwork network;
    std::vector<std::size_t> n;
    for (int i = 1; i <= 8; ++i)
        n.push_back(network.Node(0, i));
    // Two order-2 rivers, each of two sources, meet at n[6].
    network.AddSegment(n[0], n[2]);
    network.AddSegment(n[1], n[2]);
    network.AddSegment(n[2], n[6]);
    network.AddSegment(n[3], n[5]);
    network.AddSegment(n[4], n[5]);
    network.AddSegment(n[5], n[6]);
    network.AddSegment(n[6], n[7]);
    // The last segment added, n[6] to n[7], receives two segments of order 2, so it rises to 3.
    EXPECT_EQ(network.Orders().strahler.back(), 3);
}

// Nodes of two sheets joined carry the orders on; unjoined networks are numbered apart.
TEST(RiverNetwork, JoinedNodesAreOnePlace)
{
    RiverNetwork network;
    // Asking for (0, 3) again on the next line must give the same node, or the two sources would
    // not meet.
    network.AddSegment(network.Node(0, 1), network.Node(0, 3));
    network.AddSegment(network.Node(0, 2), network.Node(0, 3));
    const auto across = network.AddSegment(network.Node(1, 7), network.Node(1, 8));
    network.AddSegment(network.Node(2, 1), network.Node(2, 2));
    network.Join(network.Node(0, 3), network.Node(1, 7));
    const auto orders = network.Orders();
    EXPECT_EQ(orders.strahler[across], 2);
    EXPECT_EQ(orders.shreve[across], 2);
    EXPECT_EQ(orders.network, (std::vector<int>{1, 1, 1, 2}));
}

TEST(RiverNetwork, ACycleGetsNoOrders)
{
    RiverNetwork network;
    const auto a = network.Node(0, 1), b = network.Node(0, 2), c = network.Node(0, 3);
    network.AddSegment(a, b);
    network.AddSegment(b, a);
    network.AddSegment(b, c);
    network.AddSegment(c, c);  // one end point at both ends
    const auto orders = network.Orders();
    // 0 stands for no order. b to c lies outside the loop but is fed from it, so it gets none
    // either.
    EXPECT_EQ(orders.strahler, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(orders.shreve, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
