#pragma once
// The catalogue's network joined again after an add, only as far as the add reaches, with the
// result of joining every sheet at once: the edge end points of the sheets coming in (and of
// their stored neighbours) matched on the catalogue's datum, each place where end points meet
// named by its least end point ("SHEET#NUMBER", kept on the segments), and only the networks
// that the neighbours' segments belong to counted again: Strahler and Shreve orders, and each
// network named by its outlet segment's key (the lowest, where it has several). The neighbours'
// findings against the sheets coming in or going are told again. Only what changed is written.

#include "tools/catalogue/catalogue_store.h"
#include "tools/catalogue/sheet_rows.h"

#include "sheets/geodesy.h"

#include <set>
#include <string>
#include <vector>

namespace catalogue {

// The sheets coming in (not yet stored) and the keys of stored sheets they replace (whose rows
// are still there, to be deleted after): the stored rows that change are updated, the incoming
// ones given their orders, places and findings to be inserted as they are. Inside the store's
// writing transaction; false with its error.
bool Rejoin(Store& store, const std::vector<SheetRows*>& incoming, const std::set<std::string>& replaced,
            const sheets::Datum& common, double toleranceMetres);

}  // namespace catalogue
