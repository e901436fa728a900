#pragma once
// The exported layers written through GDAL/OGR: "sheets" (the corner polygons), "end_points"
// and "segments", in geographic coordinates of one datum whose CRS each layer records, or as
// GeoJSON by RFC 7946 (WGS 84 longitude and latitude, no CRS member). Every sheet, segment and
// network carries its key, the same in every run: a table filled from several exports joins on
// them.

#include "tools/export/output_files.h"

#include "sheets/geodesy.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace exporting {

// From --format (GPKG, GeoJSON, "ESRI Shapefile", case ignored) or else from OUT's extension
// (.gpkg, .geojson or .json, .shp); GeoPackage when neither says. nullopt for a --format
// unknown.
std::optional<Format> FormatFor(const std::string& output, const std::string& format);

struct SheetFeature {
    std::string key;
    int column, row;
    std::string coordinateSystem, file;
    std::vector<sheets::LatLon> corners;
};
struct EndPointFeature {
    std::string sheet;  // the sheet's key
    int number;
    double elevation;
    int locationCode;
    sheets::LatLon at;
};
struct SegmentFeature {
    std::string key, sheet;  // its own key and its sheet's
    int segment, upstream, downstream;
    double lengthMetres;
    int strahler, shreve;
    std::string network;  // the key of the network's outlet segment
    std::vector<sheets::LatLon> points;  // from upstream to downstream
};

class OgrOutput {
public:
    // nullptr, with the reason in error, when GDAL cannot make the output. `rfc7946`: GeoJSON in
    // WGS 84 without a CRS member.
    static std::unique_ptr<OgrOutput> Create(const OutputFiles& files, const sheets::Datum& datum, bool rfc7946,
                                             std::string& error);
    ~OgrOutput();

    bool Add(const SheetFeature& sheet);
    bool Add(const EndPointFeature& point);
    bool Add(const SegmentFeature& segment);
    // Writes everything out, then reads it back: false, with the reason, when GDAL could not
    // write it or what it wrote does not hold every feature.
    bool Close(std::string& error);

private:
    struct Layers;
    explicit OgrOutput(std::unique_ptr<Layers> layers);
    std::unique_ptr<Layers> layers_;
};

}  // namespace exporting
