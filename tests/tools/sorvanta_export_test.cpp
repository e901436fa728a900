// sorvanta-export as a program, its output read by GDAL's own ogrinfo (not by our code).

#include "program_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
void PrintTo(const OtherFormat& format, std::ostream* out) { *out << format.name; }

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
    cut.resize(cut.size() / 2);
    Write("cut.dat", cut);
    const CommandResult run = Export(Path("sample.dat") + " " + Path("cut.dat") + " -o " + Path("none.gpkg"));
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.output, HasSubstr(Path("cut.dat") + ":"));
    EXPECT_THAT(run.output, HasSubstr("error: the count says 3 river segments"));
    EXPECT_FALSE(std::filesystem::exists(Path("none.gpkg")));
    EXPECT_EQ(Export(Path("sample.dat") + " --format KML -o " + Path("none.kml")).status, 2);
}

}  // namespace
