#pragma once
// Sheets into one river network: each sheet's segments between its end points, and the end
// points matched across the sheets' edges made one node.

#include "sheets/edge_matching.h"
#include "sheets/file_finding.h"
#include "sheets/river_network.h"
#include "sheets/sheet_file.h"
#include "sheets/sheet_intake.h"

#include "dataset/sheet.h"

#include "dataset/dataset_reader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sheets {

// The sheet's segments, from upstream to downstream end point, among the nodes of sheet `index`;
// each one's index in the network, in file order.
std::vector<std::size_t> AddSegments(RiverNetwork& network, const dataset::Sheet& sheet, std::size_t index);

// Each pair of matched edge end points one node. `edges` are those the matches index into.
void JoinAtMatches(RiverNetwork& network, const std::vector<SheetEdges>& edges, const std::vector<EdgeMatch>& matches);

// A segment by its sheet's key and its number, ordered as the keys are meant to be read.
using SegmentId = std::pair<std::string, int>;

// Per segment in the orders: the key of its network, that of the network's outlet of the least
// id (of any segment, on a cycle), the same whatever order the sheets came in.
std::vector<std::string> NetworkKeys(const NetworkOrders& orders, const std::vector<SegmentId>& ids,
                                     const std::vector<std::string>& segmentKeys);

struct JoinedSheets {
    bool complete = false;                 // every file read, with a datum, possible positions and its edges carried
    std::vector<FileFinding> failures;     // why a file was not joined, file by file
    std::vector<FileFinding> leftOut;      // a sheet given again under a key taken before: not joined
    std::vector<const Datum*> datums;      // each file's (the intake's), null for one not joined
    std::vector<std::string> sheetKeys;    // each file's, empty for one not joined
    std::vector<std::vector<std::size_t>> segments;  // each file's segments' indexes in the orders
    NetworkOrders orders;                  // counted only when complete
    // Per segment in the orders: its key, and its network's: the key of the network's outlet of
    // the least sheet key and number (or of any segment, on a cycle), the same whatever order the
    // files come in.
    std::vector<std::string> segmentKeys, networkKeys;
};

// Reads every file, takes each sheet into the intake under its index in `files` and its
// segments into one network, joined at the edge matches within the tolerance. `read`, when
// given, sees each file as it was read, in the order given (the checker's run, sparing a reading
// of its own). The files are read up to `jobs` at once (0: one a usable core); `readOnAnyThread`,
// when given, sees each file on the thread that read it, before `read` does.
JoinedSheets JoinSheetFiles(const std::vector<SheetFile>& files, SheetIntake& intake, double toleranceMetres,
                            const std::function<void(std::size_t file, const dataset::ReadResult& read)>& read = {},
                            unsigned jobs = 1,
                            const std::function<void(std::size_t file, const dataset::ReadResult& read)>& readOnAnyThread = {});

}  // namespace sheets
