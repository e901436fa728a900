#pragma once
// An add counted again only where its segments change the network: Strahler and Shreve orders
// along the segments downstream of the new ones and of the neighbours' whose places changed (the
// other branches flowing in keep their stored orders), and a network's key only where networks
// merge or their outlet moves, the rest of a merged network renamed in the store. The result is
// that of counting every sheet at once.

#include "tools/catalogue/catalogue_store.h"
#include "tools/catalogue/sheet_rows.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace catalogue {

// The places a segment's ends now stand at, from the matching of the add's neighbourhood.
using EndsOf = std::function<std::pair<std::string, std::string>(const SegmentRow&)>;

// The columns a recount writes of a segment: its orders, network and places.
const std::vector<int>& SegmentOrderColumns();

// `nearSegments` are every stored segment of the sheets `nearSheets` (the neighbours, whose places
// may change); the incoming segments are given their orders, places and network. Nothing is
// written, and `counted` is false, when the add splits a place or leaves a network without an
// outlet: the whole networks are then to be counted again. False with the store's error.
bool RecountDownstream(Store& store, std::vector<SegmentRow>& nearSegments, const std::vector<SheetRows*>& incoming,
                       const std::vector<std::string>& nearSheets, const EndsOf& endsOf, bool& counted);

}  // namespace catalogue
