#pragma once
// The catalogue's sheets joined again after a change: their edge end points matched across
// neighbours on the catalogue's datum, the segments' Strahler and Shreve orders counted over the
// whole network, each network named by its outlet segment's key (the lowest, where it has
// several), and each sheet's findings against its neighbours. Only what changed is written.

#include "tools/catalogue/catalogue_store.h"
#include "tools/catalogue/sheet_rows.h"

#include "sheets/geodesy.h"

#include <vector>

namespace catalogue {

// The stored sheets with those coming in (not yet stored, none of their keys in the store):
// the stored rows that change are updated, the incoming ones given their orders and findings
// to be inserted as they are. Inside the store's writing transaction; false with its error.
bool Rejoin(Store& store, const std::vector<SheetRows*>& incoming, const sheets::Datum& common, double toleranceMetres);

}  // namespace catalogue
