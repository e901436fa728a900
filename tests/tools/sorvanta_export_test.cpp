// sorvanta-export as a program, its output read by GDAL's own ogrinfo (not by our code).

#include "program_fixture.h"

#include "dataset/dataset_file.h"
#include "dataset/dataset_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::HasSubstr;
using testing_support::CommandResult;
using testing_support::RunCommand;

class SorvantaExport : public testing_support::ProgramTest {
protected:
    void SetUp() override
    {
        Write("sample.dat", testing_support::SampleSheetPassBytes());
        Write("west.dat", testing_support::GeneratedSheetBytes(0, 0, 255 + 255 * 3));
        Write("east.dat", testing_support::GeneratedSheetBytes(1, 0, 255 + 255 * 3));
    }
    static CommandResult Export(const std::string& arguments)
    {
        return RunCommand(std::string(SORVANTA_EXPORT_PATH) + " " + arguments + " 2>&1");
    }
    static CommandResult Ogrinfo(const std::string& arguments) { return RunCommand("ogrinfo -ro " + arguments + " 2>&1"); }
    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // What an export leaves in the folder besides the inputs.
    std::vector<std::string> Left() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            if (entry.path().extension() != ".dat")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SorvantaExport, WritesAGeoPackageOfThreeLayersOnTheSheetsDatum)
{
    ASSERT_EQ(Export(Path("sample.dat") + " -o " + Path("sample.gpkg")).status, 0);
    const std::string summary = Ogrinfo("-so -al " + Path("sample.gpkg")).output;
    for (const char* expected :
         {"Layer name: sheets\nGeometry: Polygon\nFeature Count: 1\n", "Layer name: end_points\nGeometry: Point\nFeature Count: 5\n",
          "Layer name: segments\nGeometry: Line String\nFeature Count: 3\n", "ID[\"EPSG\",6668]",
          "column: Integer", "coord_sys: String", "elevation: Real", "location: Integer", "upstream: Integer",
          "length_m: Real", "strahler: Integer", "shreve: Integer", "network: String", "key: String", "sheet: String"})
        EXPECT_THAT(summary, HasSubstr(expected));

    // The sample's segments 1 (from end point 1) and 2 (from 2) meet at end point 3, where 3 begins.
    const std::string third = Ogrinfo("-al -q -where \"segment = 3\" " + Path("sample.gpkg") + " segments").output;
    EXPECT_THAT(third, HasSubstr("upstream (Integer) = 3\n  downstream (Integer) = 4\n"));
    EXPECT_THAT(third, HasSubstr("key (String) = IX/3-17/3\n  sheet (String) = IX/3-17\n"));
    // Segment 3 is the outlet: its key names the network.
    EXPECT_THAT(third, HasSubstr("strahler (Integer) = 2\n  shreve (Integer) = 2\n  network (String) = IX/3-17/3\n"));
    EXPECT_THAT(third, HasSubstr("length_m (Real) = 5464.2"));
    EXPECT_THAT(third, HasSubstr("LINESTRING (139.8325 36.11833333,139.84281646 36.10889416,"));
    const std::string corner = Ogrinfo("-al -q -where \"number = 4\" " + Path("sample.gpkg") + " end_points").output;
    EXPECT_THAT(corner, HasSubstr("elevation (Real) = 60\n  location (Integer) = 6\n  POINT (139.875 36.08333333)"));
}

// Row 13 of the generated sheets gets a second source at its column 8: from there on its
// segments are of Strahler order 2 and Shreve 2. Joined at the shared edge, the east sheet's
// first segment of that row goes on with the west's orders and network.
TEST_F(SorvantaExport, JoinsTheSheetsAtTheirMatchedEdgeEndPoints)
{
    ASSERT_EQ(Export(Path("west.dat") + " " + Path("east.dat") + " -o " + Path("both.gpkg")).status, 0);
    // One network, named by its first outlet: the east sheet's first row leaves at its right edge.
    const std::string west = Ogrinfo("-al -q -where \"key = 'IX/1-1/224'\" " + Path("both.gpkg") + " segments").output;
    EXPECT_THAT(west, HasSubstr("strahler (Integer) = 2\n  shreve (Integer) = 2\n  network (String) = IX/2-1/16\n"));
    const std::string east = Ogrinfo("-al -q -where \"sheet = 'IX/2-1' AND segment = 209\" " + Path("both.gpkg") + " segments").output;
    EXPECT_THAT(east, HasSubstr("strahler (Integer) = 2\n  shreve (Integer) = 2\n  network (String) = IX/2-1/16\n"));

    // The network's key does not hang on the order the files come in.
    ASSERT_EQ(Export(Path("east.dat") + " " + Path("west.dat") + " -o " + Path("turned.gpkg")).status, 0);
    EXPECT_THAT(Ogrinfo("-al -q -where \"key = 'IX/1-1/224'\" " + Path("turned.gpkg") + " segments").output,
                HasSubstr("network (String) = IX/2-1/16\n"));

    ASSERT_EQ(Export(Path("east.dat") + " -o " + Path("east.gpkg")).status, 0);
    const std::string alone = Ogrinfo("-al -q -where \"segment = 209\" " + Path("east.gpkg") + " segments").output;
    EXPECT_THAT(alone, HasSubstr("strahler (Integer) = 1\n  shreve (Integer) = 1\n"));
}

struct OtherFormat {
    const char* name;
    const char* output;
    const char* option;
    std::vector<const char*> files;  // what ogrinfo opens, one layer each
    const char* crs;                 // as ogrinfo prints it
};
// GoogleTest finds this by its name and signature and prints the case's name in its messages
// instead of the struct's bytes.
void PrintTo(const OtherFormat& format, std::ostream* out) { *out << format.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// beside the fixture's own.
class SorvantaExportFormat : public SorvantaExport, public testing::WithParamInterface<OtherFormat> {};

TEST_P(SorvantaExportFormat, WritesEachLayerForGdal)
{
    ASSERT_EQ(Export(Path("sample.dat") + " " + GetParam().option + " -o " + Path(GetParam().output)).status, 0);
    const char* counts[] = {"Feature Count: 1\n", "Feature Count: 5\n", "Feature Count: 3\n"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string summary = Ogrinfo("-so -al " + Path(GetParam().files[i])).output;
        EXPECT_THAT(summary, HasSubstr(counts[i])) << GetParam().files[i];
        EXPECT_THAT(summary, HasSubstr(GetParam().crs)) << GetParam().files[i];
    }
    EXPECT_THAT(Ogrinfo("-al -q " + Path(GetParam().files[0])).output, HasSubstr("coord_sys (String) = 19座標系 I"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SorvantaExportFormat,
    testing::Values(
        // GeoJSON by RFC 7946: WGS 84, unless the sheets' own datum is asked for.
        OtherFormat{"GeoJsonByExtension", "net.geojson", "",
                    {"net-sheets.geojson", "net-end_points.geojson", "net-segments.geojson"}, "ID[\"EPSG\",4326]"},
        OtherFormat{"GeoJsonOnTheSheetsDatum", "own.geojson", "--native-crs",
                    {"own-sheets.geojson", "own-end_points.geojson", "own-segments.geojson"}, "ID[\"EPSG\",6668]"},
        OtherFormat{"ShapefileByExtension", "net.shp", "", {"net/sheets.shp", "net/end_points.shp", "net/segments.shp"},
                    "ID[\"EPSG\",6668]"},
        OtherFormat{"ShapefileByOption", "layers", "--format \"ESRI Shapefile\"",
                    {"layers/sheets.shp", "layers/end_points.shp", "layers/segments.shp"}, "ID[\"EPSG\",6668]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SorvantaExport, WritesNothingWhenAFileDoesNotRead)
{
    std::string cut = testing_support::SampleSheetPassBytes();
    // Half the bytes still leave the line that counts the segments, but not all the segments it
    // promises, hence the message expected below.
    cut.resize(cut.size() / 2);
    Write("cut.dat", cut);
    const CommandResult run = Export(Path("sample.dat") + " " + Path("cut.dat") + " -o " + Path("none.gpkg"));
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.output, HasSubstr(Path("cut.dat") + ":"));
    EXPECT_THAT(run.output, HasSubstr("error: the count says 3 river segments"));
    // The sample reads well and comes first, yet no output may be left behind for it alone.
    EXPECT_FALSE(std::filesystem::exists(Path("none.gpkg")));
    // A format the program does not offer is refused with the same status, even though the file
    // itself can be read.
    EXPECT_EQ(Export(Path("sample.dat") + " --format KML -o " + Path("none.kml")).status, 2);
}

// Traced from its downstream end, a segment is still written from upstream to downstream.
TEST_F(SorvantaExport, WritesEachSegmentTheWayTheWaterFlows)
{
    auto read = dataset::ReadDataset(testing_support::SampleSheetPassBytes());
    ASSERT_TRUE(read.sheet);
    auto& points = read.sheet->segments[2].points;
    std::reverse(points.begin(), points.end());
    Write("reversed.dat", dataset::DatasetFileBytes(dataset::ContentOf(*read.sheet)));
    ASSERT_EQ(Export(Path("reversed.dat") + " -o " + Path("reversed.gpkg")).status, 0);
    const std::string third = Ogrinfo("-al -q -where \"segment = 3\" " + Path("reversed.gpkg") + " segments").output;
    EXPECT_THAT(third, HasSubstr("upstream (Integer) = 3\n  downstream (Integer) = 4\n"));
    EXPECT_THAT(third, HasSubstr("LINESTRING (139.8325 36.11833333,139.84281646 36.10889416,"));
}

// Nothing is written, not even a file of the output's name.
TEST_F(SorvantaExport, RefusesADatabaseOrAMissingFolderBeforeReading)
{
    const struct {
        const char* output;
        int status;
        const char* says;
    } rows[] = {
        {"PG:dbname=rivers", 2, "PG:dbname=rivers is a database connection; this program writes files only"},
        {"\"MySQL:rivers,user=me\"", 2, "is a database connection"},
        {"missing/net.gpkg", 3, "cannot write into missing: there is no such folder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.output);
        const CommandResult run = RunCommand("cd " + Path("") + " && " + SORVANTA_EXPORT_PATH + " sample.dat -o " + row.output + " 2>&1");
        EXPECT_EQ(run.status, row.status);
        EXPECT_THAT(run.output, HasSubstr(row.says));
        EXPECT_EQ(Left(), std::vector<std::string>{});
    }
}

struct Foreign {
    const char* name;
    const char* output;
    std::function<void(const std::string& folder)> put;  // the other program's output in the way
    const char* kept;                          // a file of it that must stay as it was
    const char* segments;                      // our segments layer once --overwrite replaced it
};
void PrintTo(const Foreign& foreign, std::ostream* out) { *out << foreign.name; }

class SorvantaExportForeign : public SorvantaExport, public testing::WithParamInterface<Foreign> {};

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST_P(SorvantaExportForeign, IsRefusedUnlessOverwriteIsGiven)
{
    GetParam().put(Path(""));
    const std::string before = Bytes(GetParam().kept);
    ASSERT_FALSE(before.empty());
    const CommandResult refused = Export(Path("sample.dat") + " -o " + Path(GetParam().output));
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.output, HasSubstr("; --overwrite replaces it"));
    EXPECT_EQ(Bytes(GetParam().kept), before);

    // Our own export is replaced without asking.
    ASSERT_EQ(Export(Path("sample.dat") + " --overwrite -o " + Path(GetParam().output)).status, 0);
    ASSERT_EQ(Export(Path("sample.dat") + " -o " + Path(GetParam().output)).status, 0);
    EXPECT_THAT(Ogrinfo("-so -al " + Path(GetParam().segments)).output, HasSubstr("Feature Count: 3\n"));
}

const char* const kRoads = R"({"type": "FeatureCollection", "name": "roads", "features": [{"type": "Feature",
"properties": {"name": "main"}, "geometry": {"type": "Point", "coordinates": [139.8, 36.1]}}]})";

INSTANTIATE_TEST_SUITE_P(
    Outputs, SorvantaExportForeign,
    testing::Values(
        Foreign{"ATextFile", "net.gpkg", [](const std::string& in) { WriteFile(in + "net.gpkg", "my notes\n"); }, "net.gpkg",
                "net.gpkg"},
        Foreign{"AGeoPackageWithAnotherLayer", "net.gpkg",
                [](const std::string& in) {
                    WriteFile(in + "roads.geojson", kRoads);
                    RunCommand("ogr2ogr -f GPKG -nln mylayer " + in + "net.gpkg " + in + "roads.geojson");
                },
                "net.gpkg", "net.gpkg"},
        Foreign{"AnotherGeoJsonLayer", "net.geojson",
                [](const std::string& in) { WriteFile(in + "net-segments.geojson", kRoads); }, "net-segments.geojson",
                "net-segments.geojson"},
        Foreign{"AFolderOfOtherShapefiles", "net.shp",
                [](const std::string& in) {
                    std::filesystem::create_directory(in + "net");
                    WriteFile(in + "net/roads.shp", "not ours");
                },
                "net/roads.shp", "net/segments.shp"}),
    [](const auto& info) { return std::string(info.param.name); });

// A size limit stands for a full disk: the write fails (no SIGXFSZ), the reason is told, and the
// old output is left whole, with nothing beside it.
class SorvantaExportFull : public SorvantaExport, public testing::WithParamInterface<const char*> {};

TEST_P(SorvantaExportFull, LeavesTheOldOutputWholeAndExitsThree)
{
    const std::string output = std::string("net.") + GetParam();
    ASSERT_EQ(Export(Path("sample.dat") + " -o " + Path(output)).status, 0);
    const std::vector<std::string> left = Left();
    std::vector<std::string> before;
    for (const std::string& name : left)
        if (!std::filesystem::is_directory(Path(name)))
            before.push_back(Bytes(name));

    // 40 blocks of 512 bytes: less than the two sheets' layers need.
    const CommandResult full = RunCommand("ulimit -f 40 && " + std::string(SORVANTA_EXPORT_PATH) + " " + Path("west.dat") +
                                          " " + Path("east.dat") + " -o " + Path(output) + " 2>&1");
    EXPECT_EQ(full.status, 3) << full.output;
    EXPECT_THAT(full.output, HasSubstr("files may grow to 20480 bytes at most here (ulimit -f)"));
    EXPECT_EQ(Left(), left);
    std::vector<std::string> after;
    for (const std::string& name : left)
        if (!std::filesystem::is_directory(Path(name)))
            after.push_back(Bytes(name));
    EXPECT_EQ(after, before);
    const std::string segments = std::string(GetParam()) == "gpkg" ? output : std::string(GetParam()) == "geojson" ? "net-segments.geojson" : "net/segments.shp";
    EXPECT_THAT(Ogrinfo("-so -al " + Path(segments)).output, HasSubstr("Feature Count: 3\n"));
}

INSTANTIATE_TEST_SUITE_P(Formats, SorvantaExportFull, testing::Values("gpkg", "geojson", "shp"));

// The checker's errors stop the export; --force exports all but what cannot be: a sheet given
// again is left out, positions off the earth are never written.
TEST_F(SorvantaExport, StopsAtTheCheckersErrors)
{
    Write("west-again.dat", testing_support::GeneratedSheetBytes(0, 0, 255 + 255 * 3));
    const std::string twice = Path("west.dat") + " " + Path("west-again.dat");
    const CommandResult stopped = Export(twice + " -o " + Path("twice.gpkg"));
    EXPECT_EQ(stopped.status, 1);
    EXPECT_THAT(stopped.output, HasSubstr(Path("west-again.dat") + ":8: error: the sheet IX/1-1 is given twice: in " +
                                          Path("west.dat") + " and in " + Path("west-again.dat")));
    EXPECT_THAT(stopped.output, HasSubstr("the checker found errors; nothing is written (--force writes anyway)"));
    EXPECT_EQ(Left(), std::vector<std::string>{});

    const CommandResult forced = Export(twice + " --force -o " + Path("twice.gpkg"));
    EXPECT_EQ(forced.status, 0);
    EXPECT_THAT(forced.output, HasSubstr("this file is left out"));
    EXPECT_THAT(Ogrinfo("-so -al " + Path("twice.gpkg") + " segments").output, HasSubstr("Feature Count: 255\n"));

    std::string impossible = testing_support::SampleSheetPassBytes();
    impossible.replace(impossible.find("36.13333333"), 11, "99.99999999");
    Write("impossible.dat", impossible);
    const CommandResult off = Export(Path("impossible.dat") + " --force -o " + Path("off.gpkg"));
    EXPECT_EQ(off.status, 2);
    EXPECT_THAT(off.output, HasSubstr("error: the latitude 99.99999999 is impossible: latitudes run from -90 to 90"));
    EXPECT_FALSE(std::filesystem::exists(Path("off.gpkg")));
}

// Sheets made into features on every core are written as one file after another writes them:
// the same status, messages and bytes, whatever the threads. Among them a sheet on another
// datum (its positions carried over), a sheet given again and left out, and one that does not read.
TEST_F(SorvantaExport, WritesOnEveryCoreWhatOneJobWrites)
{
    std::string grid;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "grid" + std::to_string(i) + ".dat";
        Write(name, testing_support::GeneratedSheetBytes(i % 3, i / 3, 255 + 255 * 3));
        grid += " " + Path(name);
    }
    std::string cut = testing_support::SampleSheetPassBytes();
    cut.resize(cut.size() / 2);
    Write("cut.dat", cut);
    const std::vector<std::pair<std::string, int>> runs = {
        {grid, 0},
        {grid + " " + Path("sample.dat") + "@tokyo --native-crs", 0},
        {Path("sample.dat") + "@tokyo" + grid, 0},
        {grid + " " + Path("grid4.dat") + " --force", 0},
        {grid + " " + Path("cut.dat"), 2},
    };
    // A GeoJSON output is a file a layer.
    const auto layers = [&](const std::string& output) {
        std::string bytes;
        for (const char* layer : {"-sheets.geojson", "-end_points.geojson", "-segments.geojson"}) {
            bytes += Bytes(output + layer);
            std::filesystem::remove(Path(output + layer));
        }
        return bytes;
    };
    for (const auto& [files, status] : runs) {
        SCOPED_TRACE(files);
        const CommandResult one = Export(files + " --jobs 1 -o " + Path("one.geojson"));
        EXPECT_EQ(one.status, status) << one.output;
        const std::string written = layers("one");
        EXPECT_EQ(written.empty(), status != 0);
        for (const char* jobs : {"--jobs 2", "--jobs 7", "--jobs 40", ""}) {
            SCOPED_TRACE(jobs);
            const CommandResult many = Export(files + " " + jobs + " -o " + Path("many.geojson"));
            EXPECT_EQ(many.status, one.status);
            EXPECT_EQ(many.output, one.output);
            EXPECT_EQ(layers("many"), written);
        }
    }
    EXPECT_EQ(Export(grid + " --jobs many -o " + Path("none.gpkg")).status, 2);

    // A write that fails midway is told with GDAL's reason, whichever thread wrote last.
    std::string full;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "full" + std::to_string(i) + ".dat";
        Write(name, testing_support::GeneratedSheetBytes(i % 2, i / 2));
        full += " " + Path(name);
    }
    const auto limited = [&](const std::string& jobs) {
        return RunCommand("ulimit -f 1000 && " + std::string(SORVANTA_EXPORT_PATH) + full + " " + jobs + " -o " +
                          Path("full.gpkg") + " 2>&1");
    };
    const CommandResult one = limited("--jobs 1");
    EXPECT_EQ(one.status, 3);
    EXPECT_THAT(one.output, HasSubstr("sorvanta-export: GDAL could not write a feature: "));
    for (const char* jobs : {"--jobs 2", "--jobs 3", "--jobs 7", "--jobs 40"}) {
        const CommandResult many = limited(jobs);
        EXPECT_EQ(many.status, one.status) << jobs;
        EXPECT_EQ(many.output, one.output) << jobs;
    }
}

}  // namespace
