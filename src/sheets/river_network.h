#pragma once
// The segments of all sheets as one river network: end points are its nodes (an end point of one
// sheet joined with the matching one of its neighbour is one node), segments run from their
// upstream to their downstream node. Strahler and Shreve orders are counted downstream from the
// sources; a segment on a cycle gets neither.

#include "sheets/union_find.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace sheets {

struct NetworkOrders {
    std::vector<int> strahler, shreve;  // per segment in the order added; 0 on a cycle
    std::vector<int> network;           // per segment: 1, 2, ... for each joined network, in order of first segment
    std::vector<bool> outlet;           // per segment: nothing flows on from its downstream node
};

class RiverNetwork {
public:
    // The node of end point `number` of sheet `sheet`, made when first asked for.
    std::size_t Node(std::size_t sheet, int number);
    // The two nodes are one place.
    void Join(std::size_t a, std::size_t b);
    // Returns the segment's index.
    std::size_t AddSegment(std::size_t upstream, std::size_t downstream);

    NetworkOrders Orders();

private:
    std::map<std::pair<std::size_t, int>, std::size_t> nodes_;
    UnionFind places_;  // nodes joined across sheets
    std::vector<std::pair<std::size_t, std::size_t>> segments_;
};

}  // namespace sheets
