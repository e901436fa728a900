// sorvanta-catalogue as a program, over a GeoPackage file and over a PostgreSQL server of the
// test's own; what it keeps is read by GDAL's own ogrinfo and by the programs' own exports.

#include "program_fixture.h"

#include "support/private_postgres.h"

#include "dataset/data_lines.h"
#include "dataset/dataset_file.h"
#include "dataset/dataset_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing_support::CommandResult;
using testing_support::RunCommand;

// Small sheets of the generated grid: 255 end points and 255 segments of 3 points.
std::string GridSheet(int column, int row) { return testing_support::GeneratedSheetBytes(column, row, 255 + 255 * 3); }

// The grid's sheet with end point 120 (row 7 of its west edge) said to lie inside the sheet: its
// west neighbour's end point there has no match, and that river is not joined across.
std::string LooseSheet(int column, int row)
{
    dataset::DatasetContent content = testing_support::GeneratedSheet(column, row, 255 + 255 * 3);
    const int number = 7 * testing_support::kLatticeColumns + 1;
    const dataset::ReadResult read = dataset::ReadDataset(dataset::DatasetFileBytes(content));
    for (const dataset::EndPoint& point : read.sheet->endPoints)
        if (point.number == number)
            content.endPoints[static_cast<std::size_t>(number - 1)] = dataset::ComposeEndPointLine(
                number, point.position.latitude, point.position.longitude, point.position.height, 0);
    return dataset::DatasetFileBytes(content);
}

constexpr int kWriters = 8;

// One private PostgreSQL server for a suite's cases, each case a database of its own.
class SuiteServer {
public:
    static void Start() { server_ = std::make_unique<testing_support::PrivatePostgres>(); }
    static void Stop() { server_.reset(); }
    static testing_support::PrivatePostgres& Get() { return *server_; }
    static std::string NewDatabase() { return server_->NewDatabase("t" + std::to_string(++databases_)); }

private:
    static inline std::unique_ptr<testing_support::PrivatePostgres> server_;
    static inline int databases_ = 0;
};

class Catalogue : public testing_support::ProgramTest {
protected:
    void SetUp() override
    {
        Write("west.dat", GridSheet(0, 0));
        Write("east.dat", GridSheet(1, 0));
        Write("far.dat", GridSheet(2, 0));
        Write("sample.dat", testing_support::SampleSheetPassBytes());
    }
    // Where the catalogue is: a GeoPackage in the case's folder unless a database is given.
    virtual std::string Cat() { return Path("team.gpkg"); }
    CommandResult Run(const std::string& arguments)
    {
        return RunCommand(std::string(SORVANTA_CATALOGUE_PATH) + " '" + Cat() + "' " + arguments + " 2>&1");
    }
    // The catalogue's own tables as ogrinfo reads them.
    CommandResult Sql(const std::string& query)
    {
        return RunCommand("ogrinfo -ro -q -sql \"" + query + "\" '" + Cat() + "' 2>&1");
    }
    static CommandResult Ogrinfo(const std::string& arguments) { return RunCommand("ogrinfo -ro " + arguments + " 2>&1"); }
    // Eight neighbours in a row of the grid, each added by a process of its own, all at once.
    std::string AddRowAtOnce();
};

TEST_F(Catalogue, KeepsEachSheetWithItsProvenanceAndTheJoinedNetwork)
{
    ASSERT_EQ(Run("init").status, 0);
    // East first: its orders change when the west sheet upstream of it comes in.
    ASSERT_EQ(Run("add " + Path("east.dat") + " --scan east-scan.tif").status, 0);
    EXPECT_THAT(Sql("SELECT strahler, shreve FROM segments WHERE key = 'IX/2-1/209'").output,
                HasSubstr("strahler (Integer) = 1\n  shreve (Integer) = 1\n"));
    const CommandResult added = Run("add " + Path("west.dat"));
    ASSERT_EQ(added.status, 0) << added.output;
    EXPECT_THAT(added.output, HasSubstr("1 added, 0 replaced, 0 unchanged, 0 refused"));

    const std::string sheet = Sql("SELECT * FROM sheets WHERE key = 'IX/2-1'").output;
    for (const char* expected : {"column (Integer) = 2\n", "row (Integer) = 1\n", "coord_sys (String) = 19座標系 I\n",
                                 "datum (String) = jgd2011\n", "scan (String) = east-scan.tif\n", "status (String) = checked clean\n"})
        EXPECT_THAT(sheet, HasSubstr(expected));
    EXPECT_THAT(sheet, HasSubstr("path (String) = " + Path("east.dat")));
    EXPECT_THAT(sheet, testing::ContainsRegex("sha256 \\(String\\) = [0-9a-f]{64}\n"));
    EXPECT_THAT(sheet, testing::ContainsRegex("added_by \\(String\\) = [^\n]+\n"));
    EXPECT_THAT(sheet, testing::ContainsRegex("added_at \\(String\\) = 2[0-9]{3}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z\n"));
    EXPECT_THAT(sheet, HasSubstr("bytes (Integer64) = " + std::to_string(GridSheet(1, 0).size())));

    // Joined at the shared edge: the west sheet's second source goes on into the east sheet.
    const std::string east = Sql("SELECT strahler, shreve, network FROM segments WHERE key = 'IX/2-1/209'").output;
    EXPECT_THAT(east, HasSubstr("strahler (Integer) = 2\n  shreve (Integer) = 2\n"));
    const std::string west = Sql("SELECT network FROM segments WHERE key = 'IX/1-1/224'").output;
    const auto network = [](const std::string& text) { return text.substr(text.find("network (String) = ")); };
    EXPECT_EQ(network(east), network(west));
    // Named by one of its outlets: a segment of the network that no segment goes on from.
    const std::string outlet = network(east).substr(std::string("network (String) = ").size());
    const std::string named = Sql("SELECT key, network FROM segments WHERE key = '" + outlet.substr(0, outlet.find('\n')) + "'").output;
    EXPECT_THAT(named, HasSubstr(network(east)));

    // The same orders as sorvanta-export counts for the two files.
    ASSERT_EQ(RunCommand(std::string(SORVANTA_EXPORT_PATH) + " " + Path("west.dat") + " " + Path("east.dat") + " -o " +
                         Path("direct.gpkg"))
                  .status,
              0);
    ASSERT_EQ(Run("export " + Path("catalogued.gpkg")).status, 0);
    // The same keys, orders and networks as sorvanta-export gives the two files, whichever came first.
    const std::string orders =
        "-q -sql \"SELECT key, sheet, segment, upstream, downstream, strahler, shreve, network FROM segments ORDER BY key\" ";
    const std::string direct = Ogrinfo(orders + Path("direct.gpkg")).output;
    EXPECT_THAT(direct, HasSubstr("key (String) = IX/2-1/209\n"));
    EXPECT_EQ(Ogrinfo(orders + Path("catalogued.gpkg")).output, direct);
    EXPECT_THAT(Ogrinfo("-so -al " + Path("catalogued.gpkg")).output, HasSubstr("Layer name: segments\nGeometry: Line String\nFeature Count: 510\n"));
}

TEST_F(Catalogue, RefusesASecondDifferentFileForASheetUnlessToReplaceIt)
{
    ASSERT_EQ(Run("init").status, 0);
    ASSERT_EQ(Run("add " + Path("sample.dat")).status, 0);
    EXPECT_THAT(Run("add " + Path("sample.dat")).output, HasSubstr("0 added, 0 replaced, 1 unchanged, 0 refused"));

    // The same sheet, one point moved: another file for key IX/3-17.
    std::string edited = testing_support::SampleSheetPassBytes();
    const std::size_t at = edited.find("250.00");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 6, "251.00");
    Write("edited.dat", edited);
    const CommandResult refused = Run("add " + Path("edited.dat"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output, HasSubstr(Path("edited.dat") + ": error: sheet IX/3-17 is in the catalogue already from " +
                                          Path("sample.dat")));
    const std::string status = Run("status").output;
    EXPECT_THAT(status, testing::ContainsRegex("IX/3-17 +given twice: refused .*" + Path("edited.dat")));
    EXPECT_THAT(status, HasSubstr("1 sheets: 0 checked clean, 1 with findings; 0 missing; 1 given twice"));

    const CommandResult replaced = Run("add --replace " + Path("edited.dat"));
    EXPECT_EQ(replaced.status, 0) << replaced.output;
    EXPECT_THAT(replaced.output, HasSubstr("0 added, 1 replaced"));
    // One sheet still, with the new file's rows only: nothing counted twice.
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM segments").output, HasSubstr("n (Integer) = 3\n"));
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM end_points").output, HasSubstr("n (Integer) = 5\n"));
    EXPECT_THAT(Sql("SELECT path FROM sheets").output, HasSubstr(Path("edited.dat")));

    // Segment 1 begun 180 m from its end point: an error, which stops the export unless it is
    // forced, as the checker's errors stop sorvanta-export.
    std::string wrong = testing_support::SampleSheetPassBytes();
    const std::size_t line = wrong.find("  3  17    1   1  0  139.78750000");
    ASSERT_NE(line, std::string::npos);
    wrong.replace(line + 21, 12, "139.78950000");
    Write("wrong.dat", wrong);
    ASSERT_EQ(Run("add --replace " + Path("wrong.dat")).status, 0);
    const CommandResult stopped = Run("export " + Path("stopped.gpkg"));
    EXPECT_EQ(stopped.status, 1);
    EXPECT_THAT(stopped.output, HasSubstr("IX/3-17:"));
    EXPECT_THAT(stopped.output, HasSubstr(": error: "));
    EXPECT_FALSE(std::filesystem::exists(Path("stopped.gpkg")));
    EXPECT_EQ(Run("export --force " + Path("stopped.gpkg")).status, 0);

    // Two different files for one sheet in one add: the first goes in, the second is refused.
    ASSERT_EQ(RunCommand("rm " + Cat()).status, 0);
    ASSERT_EQ(Run("init").status, 0);
    const CommandResult twice = Run("add " + Path("sample.dat") + " " + Path("edited.dat"));
    EXPECT_EQ(twice.status, 1);
    EXPECT_THAT(twice.output, HasSubstr("sheet IX/3-17 is given twice: by " + Path("sample.dat") + " too"));
}

TEST_F(Catalogue, StatusTellsTheSheetsMissingInsideTheRegionAndBetweenDoneNeighbours)
{
    ASSERT_EQ(Run("init --sheets IX/1-1..3-2").status, 0);
    ASSERT_EQ(Run("add " + Path("west.dat") + " " + Path("far.dat") + " " + Path("sample.dat")).status, 0);
    const std::string status = Run("status").output;
    EXPECT_THAT(status, testing::ContainsRegex("IX/1-1 +checked clean"));
    EXPECT_THAT(status, testing::ContainsRegex("IX/2-1 +missing inside the region"));
    EXPECT_THAT(status, testing::ContainsRegex("IX/3-2 +missing inside the region"));
    EXPECT_THAT(status, testing::ContainsRegex("IX/3-17 +with findings \\(1\\)"));  // its dangling end point 5
    EXPECT_THAT(status, HasSubstr("3 sheets: 2 checked clean, 1 with findings; 4 missing; 0 given twice"));

    ASSERT_EQ(RunCommand("rm " + Cat()).status, 0);
    ASSERT_EQ(Run("init").status, 0);
    ASSERT_EQ(Run("add " + Path("west.dat") + " " + Path("far.dat")).status, 0);
    EXPECT_THAT(Run("status").output, testing::ContainsRegex("IX/2-1 +missing between done neighbours"));
}

TEST_F(Catalogue, AddsNothingWhenAFileDoesNotReadAndRefusesBadArguments)
{
    ASSERT_EQ(Run("init").status, 0);
    std::string cut = testing_support::SampleSheetPassBytes();
    cut.resize(cut.size() / 2);
    Write("cut.dat", cut);
    const CommandResult run = Run("add " + Path("west.dat") + " " + Path("cut.dat"));
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.output, HasSubstr(Path("cut.dat") + ":"));
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM sheets").output, HasSubstr("n (Integer) = 0\n"));

    EXPECT_EQ(Run("init").status, 3);  // there is one already
    EXPECT_EQ(RunCommand(std::string(SORVANTA_CATALOGUE_PATH) + " " + Path("b.gpkg") + " init --datum wgs72 2>&1").status, 2);
    EXPECT_EQ(RunCommand(std::string(SORVANTA_CATALOGUE_PATH) + " " + Path("b.gpkg") + " init --sheets IX/3-1..1-1 2>&1").status, 2);
    EXPECT_EQ(RunCommand(std::string(SORVANTA_CATALOGUE_PATH) + " " + Path("none.gpkg") + " status 2>&1").status, 3);

    // An export is no catalogue, though it has a layer "sheets".
    ASSERT_EQ(RunCommand(std::string(SORVANTA_EXPORT_PATH) + " " + Path("west.dat") + " -o " + Path("net.gpkg")).status, 0);
    EXPECT_EQ(RunCommand(std::string(SORVANTA_CATALOGUE_PATH) + " " + Path("net.gpkg") + " add " + Path("east.dat") + " 2>&1").status, 3);

    // A catalogue missing a column of ours (made by an earlier build) is refused, not half written.
    ASSERT_EQ(RunCommand(std::string(SORVANTA_CATALOGUE_PATH) + " " + Path("old.gpkg") + " init 2>&1").status, 0);
    ASSERT_EQ(RunCommand("ogrinfo -q " + Path("old.gpkg") + " -sql 'ALTER TABLE segments DROP COLUMN up_node' 2>&1").status, 0);
    const CommandResult old = RunCommand(std::string(SORVANTA_CATALOGUE_PATH) + " " + Path("old.gpkg") + " add " + Path("west.dat") + " 2>&1");
    EXPECT_EQ(old.status, 3);
    EXPECT_THAT(old.output, HasSubstr("without the column up_node"));
    EXPECT_THAT(RunCommand("ogrinfo -ro -q -sql 'SELECT COUNT(*) AS n FROM sheets' " + Path("old.gpkg") + " 2>&1").output,
                HasSubstr("n (Integer) = 0\n"));

    // The export is sorvanta-export's: a database is not a file, a foreign file is left alone.
    EXPECT_EQ(Run("export PG:dbname=rivers").status, 2);
    Write("notes.gpkg", "not an export");
    EXPECT_EQ(Run("export " + Path("notes.gpkg")).status, 2);
    EXPECT_EQ(testing_support::RunCommand("cat " + Path("notes.gpkg")).output, "not an export");
}

// Segment 3 of the sample traced from its downstream end: kept from upstream (end point 3) to
// downstream (end point 4) all the same.
TEST_F(Catalogue, KeepsEverySegmentFromUpstreamToDownstream)
{
    const std::string bytes = testing_support::SampleSheetPassBytes();
    std::vector<std::string> lines, third;
    for (std::size_t at = 0, end; at < bytes.size(); at = end + 2) {
        end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
    }
    for (std::string& line : lines)
        if (line.rfind("  3  17 ", 0) == 0 && line.substr(13, 3) == "  3")
            third.push_back(line);
    ASSERT_GE(third.size(), 3u);
    std::string reversed;
    for (std::size_t i = 0, k = third.size(); i < lines.size(); ++i) {
        const bool inThird = std::find(third.begin(), third.end(), lines[i]) != third.end();
        reversed += (inThird ? third[--k] : lines[i]) + "\r\n";
    }
    Write("reversed.dat", reversed);
    ASSERT_EQ(Run("init").status, 0);
    const CommandResult added = Run("add " + Path("reversed.dat"));
    ASSERT_EQ(added.status, 0) << added.output;
    const std::string segment = Sql("SELECT upstream, downstream, geom FROM segments WHERE key = 'IX/3-17/3'").output;
    EXPECT_THAT(segment, HasSubstr("upstream (Integer) = 3\n  downstream (Integer) = 4\n"));
    EXPECT_THAT(segment, HasSubstr("LINESTRING (139.8325 36.11833333,139.84281646 36.10889416,"));
}

// A Tokyo-datum sheet in a JGD2011 catalogue lies where the same place on JGD2011 lies, some
// hundreds of metres from where its numbers would put it taken as JGD2011.
TEST_F(Catalogue, CarriesASheetOnAnotherDatumOntoTheCatalogues)
{
    ASSERT_EQ(Run("init").status, 0);
    ASSERT_EQ(Run("add --datum tokyo " + Path("sample.dat")).status, 0);
    const std::string sheet = Sql("SELECT datum FROM sheets").output;
    EXPECT_THAT(sheet, HasSubstr("datum (String) = tokyo"));
    // End point 1 of the sample is at 139.7875, 36.13333333 on the sheet's own datum.
    const std::string point = Sql("SELECT ST_X(geom) AS x, ST_Y(geom) AS y FROM end_points WHERE number = 1").output;
    const auto value = [&](const char* name) {
        const std::size_t at = point.find(std::string(name) + " (Real) = ");
        return at == std::string::npos ? 0.0 : std::stod(point.substr(at + std::string(name).size() + 10));
    };
    EXPECT_NEAR(value("x"), 139.7875 - 0.0032, 0.0015);  // about 290 m west
    EXPECT_NEAR(value("y"), 36.13333333 + 0.0032, 0.0015);  // and 360 m north
}

std::string Catalogue::AddRowAtOnce()
{
    std::string script = "pids=''\n";
    for (int i = 0; i < kWriters; ++i) {
        const std::string name = "w" + std::to_string(i) + ".dat";
        Write(name, GridSheet(i, 1));
        script += std::string("'") + SORVANTA_CATALOGUE_PATH + "' '" + Cat() + "' add '" + Path(name) +
                  "' >/dev/null 2>&1 & pids=\"$pids $!\"\n";
    }
    script += "failed=0\nfor p in $pids; do wait $p || failed=$((failed+1)); done\necho failed=$failed\n";
    Write("writers.sh", script);
    return RunCommand("bash '" + Path("writers.sh") + "'").output;
}

TEST_F(Catalogue, WritersAtOnceIntoAGeoPackageAllLandOneAfterAnother)
{
    ASSERT_EQ(Run("init").status, 0);
    EXPECT_THAT(AddRowAtOnce(), HasSubstr("failed=0"));
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM sheets").output, HasSubstr("n (Integer) = 8\n"));
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM segments").output, HasSubstr("n (Integer) = 2040\n"));
    EXPECT_THAT(RunCommand("sqlite3 '" + Cat() + "' 'PRAGMA integrity_check'").output, HasSubstr("ok"));
    // However they came in, the row of eight is joined: one outlet names its segments' network.
    EXPECT_THAT(Sql("SELECT COUNT(DISTINCT network) AS n FROM segments WHERE segment = 224").output,
                HasSubstr("n (Integer) = 1\n"));
}

// A catalogue built by adds one after another, in any order and with replacements, holds what
// joining all its files at once gives: sorvanta-export's keys, orders and networks, and the
// findings of a catalogue that took them in one add.
struct JoinCase {
    const char* name;
    std::vector<std::string> adds;  // each one add's arguments, by the files' names
    std::string files;              // the sheets it ends with
};

void PrintTo(const JoinCase& join, std::ostream* out) { *out << join.name; }

class JoinedByAdds : public Catalogue, public testing::WithParamInterface<std::tuple<JoinCase, bool>> {
protected:
    static void SetUpTestSuite() { SuiteServer::Start(); }
    static void TearDownTestSuite() { SuiteServer::Stop(); }
    void SetUp() override
    {
        Catalogue::SetUp();
        const char* grid[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                Write(std::string(grid[row][column]) + ".dat", GridSheet(column, row));
        Write("b-loose.dat", LooseSheet(1, 0));
        if (std::get<1>(GetParam())) {
            ASSERT_TRUE(SuiteServer::Get().Running()) << SuiteServer::Get().Error();
        }
        cat_ = Another("team.gpkg");
    }
    // A new catalogue's place: a database of the server's own, or a file of the case's.
    std::string Another(const std::string& file)
    {
        return std::get<1>(GetParam()) ? "PG:" + SuiteServer::NewDatabase() : Path(file);
    }
    std::string Cat() override { return cat_; }
    std::string Files(const std::string& names)
    {
        std::string paths;
        std::size_t at = 0;
        for (std::size_t end; at < names.size(); at = end + 1) {
            end = std::min(names.find(' ', at), names.size());
            const std::string name = names.substr(at, end - at);
            paths += " " + (name.rfind("--", 0) == 0 ? name : Path(name + ".dat"));
        }
        return paths;
    }

    std::string cat_;
};

TEST_P(JoinedByAdds, HoldWhatJoiningAllTheFilesAtOnceGives)
{
    const JoinCase& join = std::get<0>(GetParam());
    ASSERT_EQ(Run("init").status, 0);
    for (const std::string& add : join.adds) {
        const CommandResult added = Run("add" + Files(add));
        ASSERT_EQ(added.status, 0) << add << "\n" << added.output;
    }
    ASSERT_EQ(Run("export --force " + Path("catalogued.gpkg")).status, 0);
    ASSERT_EQ(RunCommand(std::string(SORVANTA_EXPORT_PATH) + " --force" + Files(join.files) + " -o " + Path("direct.gpkg") +
                         " 2>&1")
                  .status,
              0);
    const std::string orders =
        "-q -sql \"SELECT key, sheet, segment, upstream, downstream, strahler, shreve, network FROM segments ORDER BY key\" ";
    const std::string direct = Ogrinfo(orders + Path("direct.gpkg")).output;
    EXPECT_THAT(direct, HasSubstr("key (String) = IX/3-2/255\n"));
    EXPECT_EQ(Ogrinfo(orders + Path("catalogued.gpkg")).output, direct);

    const std::string findings = "SELECT key, status, findings FROM sheets ORDER BY key";
    const std::string built = Sql(findings).output;
    cat_ = Another("once.gpkg");
    ASSERT_EQ(Run("init").status, 0);
    ASSERT_EQ(Run("add" + Files(join.files)).status, 0);
    const std::string once = Sql(findings).output;
    EXPECT_EQ(built, once);
    if (join.files.find("b-loose") != std::string::npos)  // the loose end point is told on its west neighbour
        EXPECT_THAT(once, testing::ContainsRegex("IX/1-1\n  status \\(String\\) = with findings\n  findings \\(String\\) = "
                                                 "IX/1-1: warning: end point 136 \\(on [^)]*\\) has no end point within"));
    else
        EXPECT_THAT(once, testing::Not(HasSubstr("with findings")));
}

INSTANTIATE_TEST_SUITE_P(
    InAnyOrder, JoinedByAdds,
    testing::Combine(
        testing::Values(JoinCase{"OneAdd", {"a b c d e f"}, "a b c d e f"},
                        JoinCase{"OneByOneFromTheOutlet", {"f", "e", "d", "c", "b", "a"}, "a b c d e f"},
                        JoinCase{"OneByOneFromTheSources", {"a", "b", "c", "d", "e", "f"}, "a b c d e f"},
                        JoinCase{"InBlocks", {"b e", "a d f", "c"}, "a b c d e f"},
                        JoinCase{"CornersFirst", {"a f", "c d", "e", "b"}, "a b c d e f"},
                        JoinCase{"ALooseSheetJoined", {"b-loose", "e", "a c", "d f"}, "a b-loose c d e f"},
                        JoinCase{"ALooseSheetReplaced", {"a b-loose c", "d e f", "--replace b"}, "a b c d e f"},
                        JoinCase{"ReplacedByALooseSheet", {"e a", "c b d f", "--replace b-loose"}, "a b-loose c d e f"}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<JoinCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "IntoPostgis" : "IntoAGeoPackage");
    });

class PostgisCatalogue : public Catalogue {
protected:
    static void SetUpTestSuite() { SuiteServer::Start(); }
    static void TearDownTestSuite() { SuiteServer::Stop(); }
    void SetUp() override
    {
        Catalogue::SetUp();
        ASSERT_TRUE(SuiteServer::Get().Running()) << SuiteServer::Get().Error();
        connection_ = SuiteServer::NewDatabase();
        ASSERT_FALSE(connection_.empty()) << SuiteServer::Get().Error();
    }
    std::string Cat() override { return "PG:" + connection_; }

    std::string connection_;
};

TEST_F(PostgisCatalogue, KeepsTheSameTablesAndRefusesLikeTheFile)
{
    ASSERT_EQ(Run("init --sheets IX/1-1..2-1").status, 0);
    ASSERT_EQ(Run("add " + Path("east.dat")).status, 0);
    ASSERT_EQ(Run("add " + Path("west.dat") + " " + Path("sample.dat")).status, 0);
    EXPECT_THAT(Sql("SELECT strahler, shreve FROM segments WHERE key = 'IX/2-1/209'").output,
                HasSubstr("strahler (Integer) = 2\n  shreve (Integer) = 2\n"));
    EXPECT_THAT(Sql("SELECT status, datum FROM sheets WHERE key = 'IX/1-1'").output,
                HasSubstr("status (String) = checked clean\n  datum (String) = jgd2011\n"));
    EXPECT_THAT(Run("status").output, HasSubstr("3 sheets: 2 checked clean, 1 with findings; 0 missing; 0 given twice"));

    std::string edited = testing_support::SampleSheetPassBytes();
    edited.replace(edited.find("250.00"), 6, "251.00");
    Write("edited.dat", edited);
    EXPECT_EQ(Run("add " + Path("edited.dat")).status, 1);
    EXPECT_EQ(Run("add --replace " + Path("edited.dat")).status, 0);
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM segments").output, HasSubstr("n (Integer64) = 513\n"));

    ASSERT_EQ(Run("export " + Path("all.gpkg")).status, 0);
    EXPECT_THAT(Ogrinfo("-so -al " + Path("all.gpkg")).output, HasSubstr("Layer name: segments\nGeometry: Line String\nFeature Count: 513\n"));
    EXPECT_THAT(Ogrinfo("-q -sql \"SELECT coord_sys FROM sheets\" " + Path("all.gpkg")).output, HasSubstr("19座標系 I"));
}

// Rows go to the server in bulk as text: a path with a backslash and a tab, the findings' line
// ends and the file's bytes come back as they were.
TEST_F(PostgisCatalogue, KeepsTextAndBytesAsGiven)
{
    const std::string name = "odd \\ name\t1.dat";
    Write(name, testing_support::SampleSheetPassBytes());
    ASSERT_EQ(Run("init").status, 0);
    ASSERT_EQ(Run("add '" + Path(name) + "'").status, 0);
    EXPECT_THAT(Sql("SELECT path FROM sheets").output, HasSubstr("path (String) = " + Path(name) + "\n"));
    EXPECT_THAT(Run("status").output, testing::ContainsRegex("IX/3-17 +with findings \\(1\\)"));
    EXPECT_THAT(Sql("SELECT encode(sha256(content), 'hex') = sha256 AS same, length(content) AS n FROM sheets").output,
                HasSubstr("same (Integer(Boolean)) = 1\n  n (Integer) = " +
                          std::to_string(testing_support::SampleSheetPassBytes().size())));
}

TEST_F(PostgisCatalogue, EightWritersAtOnceAllLand)
{
    ASSERT_EQ(Run("init").status, 0);
    EXPECT_THAT(AddRowAtOnce(), HasSubstr("failed=0"));
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM sheets").output, HasSubstr("n (Integer64) = 8\n"));
    EXPECT_THAT(Sql("SELECT COUNT(*) AS n FROM segments").output, HasSubstr("n (Integer64) = 2040\n"));
    // However they came in, the row of eight is joined: one outlet names its segments' network.
    EXPECT_THAT(Sql("SELECT COUNT(DISTINCT network) AS n FROM segments WHERE segment = 224").output,
                HasSubstr("n (Integer64) = 1\n"));
}

}  // namespace
