#pragma once
// The exported layers written through GDAL/OGR: "sheets" (the corner polygons), "end_points"
// and "segments", in geographic coordinates of one datum whose CRS each layer records.
// GeoPackage holds the three layers in its one file; GeoJSON holds one layer a file, so OUT
// "net.geojson" becomes net-sheets.geojson, net-end_points.geojson and net-segments.geojson;
// Shapefile is one file set a layer, so OUT "net.shp" becomes the folder "net" of three.

#include "sheets/geodesy.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace exporting {

enum class Format { GeoPackage, GeoJson, Shapefile };

// From --format (GPKG, GeoJSON, "ESRI Shapefile", case ignored) or else from OUT's extension
// (.gpkg, .geojson or .json, .shp); GeoPackage when neither says. nullopt for a --format
// unknown.
std::optional<Format> FormatFor(const std::string& output, const std::string& format);

struct SheetFeature {
    int column, row;
    std::string coordinateSystem, file;
    std::vector<sheets::LatLon> corners;
};
struct EndPointFeature {
    int sheet;  // the sheet feature's id, from 1
    int number;
    double elevation;
    int locationCode;
    sheets::LatLon at;
};
struct SegmentFeature {
    int sheet, segment, upstream, downstream;
    double lengthMetres;
    int strahler, shreve, network;
    std::vector<sheets::LatLon> points;
};

class OgrOutput {
public:
    // nullptr, with the reason in error, when GDAL cannot make the output.
    static std::unique_ptr<OgrOutput> Create(const std::string& output, Format format, const sheets::Datum& datum,
                                             std::string& error);
    ~OgrOutput();

    bool Add(const SheetFeature& sheet);
    bool Add(const EndPointFeature& point);
    bool Add(const SegmentFeature& segment);
    // Writes everything out; false, with the reason, when GDAL could not.
    bool Close(std::string& error);

private:
    struct Layers;
    explicit OgrOutput(std::unique_ptr<Layers> layers);
    std::unique_ptr<Layers> layers_;
};

}  // namespace exporting
