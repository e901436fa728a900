#pragma once
// What a catalogue holds, a row of each of its tables: the sheets (with their files' bytes), their
// end points and segments joined into one network on the catalogue's datum, and the refusals of
// a second file for a sheet already in.

#include "sheets/geodesy.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace catalogue {

// The sheet's state in the catalogue.
inline constexpr const char* kAdded = "added";
inline constexpr const char* kCheckedClean = "checked clean";
inline constexpr const char* kWithFindings = "with findings";

struct Settings {
    std::string datum = "jgd2011";  // of the "19座標系" zones' sheets unless an add says otherwise
    std::string region;             // the sheets the team means to do, "IX/1-1..20-10"; empty for none
};

struct SheetRow {
    std::string key, coordinateSystem, datum;
    int column = 0, row = 0;
    std::string sha256;
    std::int64_t bytes = 0;
    std::string content;  // the file's bytes; read back only for a sheet's own checks
    std::string path, addedBy, addedAt, scan;
    std::string status = kAdded;
    std::string checks;    // the sheet's own findings, one "LINE:COLUMN: severity: message" a line
    std::string findings;  // those and the ones against its neighbours
    std::array<sheets::LatLon, 4> corners{};  // on the catalogue's datum
};

struct EndPointRow {
    std::string sheet;  // the sheet's key
    int number = 0;
    double elevation = 0;
    int location = 0;
    sheets::LatLon at;
};

struct SegmentRow {
    std::string key, sheet;
    int segment = 0, upstream = 0, downstream = 0;
    double lengthMetres = 0;
    int strahler = 0, shreve = 0;
    std::string network;  // the key of the network's outlet segment
    // The places its ends stand at: "SHEET#NUMBER" of the least end point joined there across
    // the sheets' edges, so that a network can be counted again from its segments alone.
    std::string upNode, downNode;
    std::vector<sheets::LatLon> points;  // from upstream to downstream
};

struct Refusal {
    std::string key, path, sha256, refusedBy, refusedAt;
};

}  // namespace catalogue
