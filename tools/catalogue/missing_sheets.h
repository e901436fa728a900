#pragma once
// The sheets missing between done ones, zone by zone on the sheet grid: a sheet with done
// neighbours on both sides along its row or its column, and every sheet of a hole that the done
// sheets enclose, even where they close it only corner to corner (the outside reaches a sheet
// across its edges, never across a corner alone).

#include "tools/catalogue/sheet_region.h"

#include <set>

namespace catalogue {

std::set<SheetPlace> MissingBetween(const std::set<SheetPlace>& done);

}  // namespace catalogue
