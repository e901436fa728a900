/*
 * Turns sheet, end point and segment features into OGR features in three layers, held by one
 * GeoPackage dataset or by a GeoJSON or Shapefile dataset per layer. Create opens the datasets and
 * defines layers and fields, the Add overloads fill them and count what was accepted, and Close
 * indexes, commits, closes and, for the formats read back, compares the files with those counts.
 * All of that state sits in Layers, which Close destroys: each Add must come before Close, and
 * Close runs once.
 */
#include "tools/export/ogr_output.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace exporting {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of a non-ASCII path can be.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// GDAL registers its drivers under these short names: Create looks the driver up by them, and
// Close lets only that driver read the output back.
const char* DriverName(Format format)
{
    switch (format) {
    case Format::GeoPackage: return "GPKG";
    case Format::GeoJson: return "GeoJSON";
    case Format::Shapefile: return "ESRI Shapefile";
    }
    // Reached only by a value that no case names.
    return "GPKG";
}

// Lets unique_ptr close a dataset through GDALClose, so an early return in Create also closes what
// it had opened so far.
struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

// GDAL keeps its last error per thread, so this must run on the thread whose call failed, before
// another GDAL call replaces the message. With no message the result is just the given text.
std::string LastError(const std::string& what)
{
    const char* message = CPLGetLastErrorMsg();
    return what + (message && *message ? std::string(": ") + message : std::string());
}


}  // namespace

std::optional<Format> FormatFor(const std::string& output, const std::string& format)
{
    // A named format beats the extension: "GeoJSON" with out.shp gives GeoJson.
    const std::string named = Lower(format);
    if (named == "gpkg" || named == "geopackage")
        return Format::GeoPackage;
    if (named == "geojson")
        return Format::GeoJson;
    if (named == "esri shapefile" || named == "shapefile")
        return Format::Shapefile;
    // A name that was given but not recognised ends here and does not fall through to the
    // extension, so "geojsn" with out.shp gives nullopt, not a Shapefile.
    if (!named.empty())
        return std::nullopt;
    const std::string extension = Lower(std::filesystem::path(output).extension().string());
    if (extension == ".geojson" || extension == ".json")
        return Format::GeoJson;
    if (extension == ".shp")
        return Format::Shapefile;
    return Format::GeoPackage;
}

// Index i means the same layer in files.layers, layers and written: 0 sheets, 1 end points, 2
// segments. The datasets own the layers, so the raw pointers are valid only until their dataset is
// closed.
struct OgrOutput::Layers {
    OutputFiles files;
    std::vector<DatasetPtr> datasets;  // one, or one per layer
    std::array<OGRLayer*, 3> layers{};
    std::array<GIntBig, 3> written{};  // features added to each layer
    // Set only when StartTransaction succeeded; tells Close whether there is anything to commit.
    bool transaction = false;
};

OgrOutput::OgrOutput(std::unique_ptr<Layers> layers) : layers_(std::move(layers)) {}

// An output dropped before Close, as after a failed Add, still has its datasets closed here, and
// the reason is discarded because a destructor cannot return it. After an explicit Close the
// pointer is null and nothing happens.
OgrOutput::~OgrOutput()
{
    std::string ignored;
    if (layers_)
        Close(ignored);
}

std::unique_ptr<OgrOutput> OgrOutput::Create(const OutputFiles& files, const sheets::Datum& datum, bool rfc7946,
                                             std::string& error)
{
    GDALAllRegister();
    const Format format = files.format;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(DriverName(format));
    if (!driver) {
        error = std::string("GDAL has no ") + DriverName(format) + " driver";
        return nullptr;
    }
    OGRSpatialReference crs;
    if (crs.importFromWkt(datum.Wkt().c_str()) != OGRERR_NONE) {
        error = "GDAL cannot take the datum " + datum.Name();
        return nullptr;
    }
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);  // x longitude, y latitude

    auto layers = std::make_unique<Layers>();
    layers->files = files;
    const std::array<OGRwkbGeometryType, 3> geometries{wkbPolygon, wkbPoint, wkbLineString};
    // CSLSetNameValue may reallocate the list, hence the reassignments; each way out of the loop
    // below has to free it with CSLDestroy.
    char** options = nullptr;
    if (format == Format::Shapefile)
        options = CSLSetNameValue(options, "ENCODING", "UTF-8");
    // A GeoPackage's spatial indexes are built once the features are in (see Close): several
    // times faster than keeping them up to date feature by feature.
    if (format == Format::GeoPackage)
        options = CSLSetNameValue(options, "SPATIAL_INDEX", "NO");
    if (format == Format::GeoJson && rfc7946) {
        options = CSLSetNameValue(options, "RFC7946", "YES");  // GDAL carries the features onto WGS 84
        options = CSLSetNameValue(options, "COORDINATE_PRECISION", "8");  // the dataset file's eight decimals
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // A GeoPackage gets its dataset on the first pass, and back() finds the same one for
        // layers 1 and 2. The other formats make a dataset on each pass, so back() is the one just
        // created.
        if (i == 0 || format != Format::GeoPackage) {
            GDALDataset* dataset = driver->Create(files.layers[i].c_str(), 0, 0, 0, GDT_Unknown, nullptr);
            if (!dataset) {
                CSLDestroy(options);
                error = LastError("GDAL cannot create " + files.layers[i]);
                return nullptr;
            }
            layers->datasets.emplace_back(dataset);
        }
        layers->layers[i] = layers->datasets.back()->CreateLayer(kLayerNames[i], &crs, geometries[i], options);
        if (!layers->layers[i]) {
            CSLDestroy(options);
            error = LastError(std::string("GDAL cannot create the layer ") + kLayerNames[i]);
            return nullptr;
        }
    }
    CSLDestroy(options);

    const auto field = [](OGRLayer* layer, const char* name, OGRFieldType type) {
        OGRFieldDefn definition(name, type);
        return layer->CreateField(&definition) == OGRERR_NONE;
    };
    OGRLayer* sheets = layers->layers[0];
    OGRLayer* points = layers->layers[1];
    OGRLayer* segments = layers->layers[2];
    // The chain stops at the first field GDAL refuses, so the error reported is that field's. The
    // Add overloads set fields by these names, and Close looks for "key" and "sheet" when reading
    // back, so a renamed field has to change there too.
    const bool fields = field(sheets, "key", OFTString) && field(sheets, "column", OFTInteger) &&
                        field(sheets, "row", OFTInteger) && field(sheets, "coord_sys", OFTString) &&
                        field(sheets, "file", OFTString) && field(points, "sheet", OFTString) &&
                        field(points, "number", OFTInteger) && field(points, "elevation", OFTReal) &&
                        field(points, "location", OFTInteger) && field(segments, "key", OFTString) &&
                        field(segments, "sheet", OFTString) && field(segments, "segment", OFTInteger) &&
                        field(segments, "upstream", OFTInteger) && field(segments, "downstream", OFTInteger) &&
                        field(segments, "length_m", OFTReal) && field(segments, "strahler", OFTInteger) &&
                        field(segments, "shreve", OFTInteger) && field(segments, "network", OFTString);
    if (!fields) {
        error = LastError("GDAL cannot create the layers' fields");
        return nullptr;
    }
    // One transaction around all the features spares SQLite a commit for each. If it cannot be
    // started the export goes on without it, and Close skips the commit.
    if (format == Format::GeoPackage)
        layers->transaction = layers->datasets.front()->StartTransaction() == OGRERR_NONE;
    return std::unique_ptr<OgrOutput>(new OgrOutput(std::move(layers)));
}

namespace {

// SetGeometryDirectly gives the geometry to the feature, which frees it whether or not the layer
// accepts the feature, so callers pass a new object and must not delete it. The count rises only
// on success because Close relies on it.
bool Write(OGRLayer* layer, OGRFeature& feature, OGRGeometry* geometry, GIntBig& written)
{
    feature.SetGeometryDirectly(geometry);
    if (layer->CreateFeature(&feature) != OGRERR_NONE)
        return false;
    ++written;
    return true;
}

}  // namespace

bool OgrOutput::Add(const SheetFeature& sheet)
{
    OGRLayer* layer = layers_->layers[0];
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("key", sheet.key.c_str());
    feature.SetField("column", sheet.column);
    feature.SetField("row", sheet.row);
    feature.SetField("coord_sys", sheet.coordinateSystem.c_str());
    feature.SetField("file", sheet.file.c_str());
    auto* ring = new OGRLinearRing;
    for (const sheets::LatLon& corner : sheet.corners)
        ring->addPoint(corner.longitude, corner.latitude);
    // Repeats the first corner at the end when the ring is still open: four distinct corners
    // become five points.
    ring->closeRings();
    auto* polygon = new OGRPolygon;
    // The polygon now owns the ring, and Write passes the polygon on to the feature, so neither is
    // deleted here.
    polygon->addRingDirectly(ring);
    return Write(layer, feature, polygon, layers_->written[0]);
}

bool OgrOutput::Add(const EndPointFeature& point)
{
    OGRLayer* layer = layers_->layers[1];
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("number", point.number);
    feature.SetField("sheet", point.sheet.c_str());
    // An elevation of exactly -99 leaves the field unset, so a reader finds no value there instead
    // of a height of -99.
    if (point.elevation != -99)
        feature.SetField("elevation", point.elevation);
    feature.SetField("location", point.locationCode);
    return Write(layer, feature, new OGRPoint(point.at.longitude, point.at.latitude), layers_->written[1]);
}

bool OgrOutput::Add(const SegmentFeature& segment)
{
    OGRLayer* layer = layers_->layers[2];
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("key", segment.key.c_str());
    feature.SetField("sheet", segment.sheet.c_str());
    feature.SetField("segment", segment.segment);
    feature.SetField("upstream", segment.upstream);
    feature.SetField("downstream", segment.downstream);
    feature.SetField("length_m", segment.lengthMetres);
    // A segment on a cycle has no order: the fields stay empty.
    if (segment.strahler > 0) {
        // The test on strahler decides both fields, so shreve is left out with it whatever it
        // holds.
        feature.SetField("strahler", segment.strahler);
        feature.SetField("shreve", segment.shreve);
    }
    feature.SetField("network", segment.network.c_str());
    auto* line = new OGRLineString;
    for (const sheets::LatLon& point : segment.points)
        line->addPoint(point.longitude, point.latitude);
    return Write(layer, feature, line, layers_->written[2]);
}

// The order matters: indexes are built while the transaction is open, the commit follows, and the
// datasets are closed before the files are opened again for reading. A failed index or commit does
// not stop the closing, so the datasets are released either way.
bool OgrOutput::Close(std::string& error)
{
    bool written = true;
    if (layers_->files.format == Format::GeoPackage)
        for (OGRLayer* layer : layers_->layers) {
            const std::string sql = std::string("SELECT CreateSpatialIndex('") + layer->GetName() + "', '" +
                                    layer->GetGeometryColumn() + "')";  // our own names
            // The outcome of the statement is read from GDAL's last error, so an older error has
            // to be cleared first or it would be taken for this one.
            CPLErrorReset();
            layers_->datasets.front()->ReleaseResultSet(layers_->datasets.front()->ExecuteSQL(sql.c_str(), nullptr, nullptr));
            if (CPLGetLastErrorType() >= CE_Failure && written) {
                error = LastError(std::string("GDAL cannot index the layer ") + layer->GetName());
                written = false;
            }
        }
    if (layers_->transaction && layers_->datasets.front()->CommitTransaction() != OGRERR_NONE) {
        error = LastError("GDAL cannot commit the GeoPackage");
        written = false;
    }
    layers_->transaction = false;
    for (DatasetPtr& dataset : layers_->datasets) {
        CPLErrorReset();
        // release() gives up ownership first, so the deleter does not close the dataset a second
        // time. Closing flushes what is still buffered, which is why a write error may show up
        // only now.
        GDALClose(dataset.release());
        if (CPLGetLastErrorType() == CE_Failure && written) {
            error = LastError("GDAL cannot finish the output");
            written = false;
        }
    }
    layers_->datasets.clear();
    // The GeoJSON and Shapefile drivers do not always tell of a write that failed (a full disk, a
    // size limit): what they wrote is read back, and every feature must come back with its
    // geometry and its key. SQLite tells of every failed write, so a GeoPackage is not read back.
    const bool readBack = layers_->files.format != Format::GeoPackage;
    // Skipped once something has failed, so the earlier reason is kept; it also stops at the first
    // layer that is not whole.
    for (std::size_t i = 0; i < 3 && written && readBack; ++i) {
        const std::string& path = layers_->files.layers[i];
        const char* drivers[] = {DriverName(layers_->files.format), nullptr};
        CPLErrorReset();
        DatasetPtr back(static_cast<GDALDataset*>(
            GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr)));
        OGRLayer* layer = back ? back->GetLayerByName(kLayerNames[i]) : nullptr;
        // The field every feature of the layer has set, the first.
        const int first = layer ? layer->GetLayerDefn()->GetFieldIndex(i == 1 ? "sheet" : "key") : -1;
        GIntBig whole = 0;
        if (first >= 0)
            for (const auto& feature : *layer)
                whole += feature->GetGeometryRef() && feature->IsFieldSetAndNotNull(first) ? 1 : 0;
        // If 5 segments were added and 4 come back with geometry and key, whole is 4 against
        // written[2] of 5, and the message says so. A layer without features passes as 0 against
        // 0, but the layer itself must be found.
        if (!layer || whole != layers_->written[i]) {
            error = LastError("the output was not written whole: " + path + " holds " +
                              (!layer ? std::string("no layer ") + kLayerNames[i]
                                      : std::to_string(whole) + " whole features of the " +
                                            std::to_string(layers_->written[i]) + " of " + kLayerNames[i]));
            written = false;
        }
    }
    // Marks the output as closed for the destructor, which tests this pointer.
    layers_.reset();
    return written;
}

}  // namespace exporting
