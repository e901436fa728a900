#pragma once
// The catalogue's sheets joined again after a change: their edge end points matched across
// neighbours on the catalogue's datum, the segments' Strahler and Shreve orders counted over the
// whole network, each network named by its outlet segment's key (the lowest, where it has
// several), and each sheet's findings against its neighbours. Only what changed is written.

#include "tools/catalogue/catalogue_store.h"

#include "sheets/geodesy.h"

namespace catalogue {

// Inside the store's writing transaction; false with the store's error.
bool Rejoin(Store& store, const sheets::Datum& common, double toleranceMetres);

}  // namespace catalogue
