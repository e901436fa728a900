// The checker over whole files: the sample pass, generated sheets at the limits, and sheets with
// one fault put in through their typed parts and written again by the writer.

#include "sheets/check_run.h"
#include "sheets/geodesy.h"
#include "sheets/sheet_checks.h"
#include "tools/check/check_output.h"

#include "codepage/cp932.h"
#include "dataset/dataset_file.h"
#include "dataset/dataset_reader.h"
#include "support/dataset_samples.h"
#include "support/private_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using sheets::CheckReport;
using sheets::CheckRun;
using dataset::Severity;
using dataset::Sheet;
using testing::HasSubstr;

// A sheet of the generated grid with five points to a segment.
constexpr int kSmallTable = 255 + 255 * 5;

Sheet GeneratedSheet(int column, int row, int table = kSmallTable)
{
    auto read = dataset::ReadDataset(testing_support::GeneratedSheetBytes(column, row, table));
    return std::move(*read.sheet);
}

std::string Bytes(const Sheet& sheet) { return dataset::DatasetFileBytes(dataset::ContentOf(sheet)); }

CheckReport Check(const std::vector<Sheet>& sheets, crs::ConversionSettings settings = {})
{
    CheckRun run({}, settings);
    for (std::size_t i = 0; i < sheets.size(); ++i)
        run.AddBytes("sheet" + std::to_string(i) + ".dat", Bytes(sheets[i]));
    return run.Finish();
}

std::vector<std::string> Lines(const CheckReport& report)
{
    std::vector<std::string> lines;
    for (const auto& found : report.findings)
        lines.push_back(check::FindingLine(found));
    return lines;
}

// Moves an end point and the segment ends at it by the same amount.
void MoveEndPoint(Sheet& sheet, int number, double latitude, double longitude)
{
    auto& point = sheet.endPoints[number - 1].position;
    point.latitude += latitude;
    point.longitude += longitude;
    for (auto& segment : sheet.segments)
        for (auto& p : segment.points)
            if (std::abs(p.endPointNumber) == number)
                p.position = {point.latitude, point.longitude, p.position.height};
}

TEST(SheetCheck, FindsNothingInNeighboursAtTheLimits)
{
    const CheckReport report = Check({GeneratedSheet(0, 0, 32767), GeneratedSheet(1, 0, 32767),
                                      GeneratedSheet(0, 1, 32767), GeneratedSheet(1, 1, 32767)});
    EXPECT_EQ(Lines(report), std::vector<std::string>{});
    EXPECT_EQ(report.status, 0);
}

TEST(SheetCheck, FindsTheSamplePassesUnusedEndPoint)
{
    CheckRun run;
    run.AddBytes("sample.dat", testing_support::SampleSheetPassBytes());
    const CheckReport report = run.Finish();
    EXPECT_EQ(Lines(report), std::vector<std::string>{"sample.dat:23: warning: end point 5 ends no segment (a dangle)"});
    EXPECT_EQ(report.status, 1);
}

struct Fault {
    const char* name;
    std::function<void(Sheet&)> put;
    const char* finding;  // one of the lines printed
};
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class SheetCheckFault : public testing::TestWithParam<Fault> {};

TEST_P(SheetCheckFault, IsFound)
{
    Sheet sheet = GeneratedSheet(0, 0);
    GetParam().put(sheet);
    const CheckReport report = Check({sheet});
    EXPECT_THAT(Lines(report), testing::Contains(std::string(GetParam().finding)));
    EXPECT_EQ(report.status, 1);
}

// The generated sheet: end point n stands in lattice row (n-1)/17, column (n-1)%17; lines 19 to
// 273 are end points 1 to 255, segment s (from 1) has its five lines from 277 + 5 (s - 1) on;
// segments 1 to 16 run east along the lowest row, 17 to 32 along the next.
INSTANTIATE_TEST_SUITE_P(
    Faults, SheetCheckFault,
    testing::Values(
        Fault{"SegmentAwayFromItsEndPoint", [](Sheet& s) { s.segments[0].points[0].position.latitude += 0.0001; },
              "sheet0.dat:277: error: segment 1 begins 11.1 m from end point 1 (line 19)"},
        Fault{"EndPointNumberOutOfRange", [](Sheet& s) { s.segments[0].points[0].endPointNumber = 300; },
              "sheet0.dat:277: error: segment 1 begins at end point 300; the sheet has end points 1 to 255"},
        Fault{"LocationCodeOutOfRange", [](Sheet& s) { s.endPoints[20].locationCode = 9; },
              "sheet0.dat:39: error: end point 21 has the location code 9; codes run from 0 to 8"},
        Fault{"CodedOnAnEdgeItDoesNotLieOn", [](Sheet& s) { s.endPoints[19].locationCode = 2; },
              "sheet0.dat:38: error: end point 20 is coded 2 (the right edge) but lies 9861.2 m from it"},
        Fault{"CodedOnACornerItDoesNotLieOn", [](Sheet& s) { s.endPoints[1].locationCode = 5; },
              "sheet0.dat:20: error: end point 2 is coded 5 (the lower-left corner) but lies 704.4 m from it"},
        Fault{"SegmentEndCodedOtherwise", [](Sheet& s) { s.segments[16].points[0].locationCode = 0; },
              "sheet0.dat:357: error: segment 17 begins at end point 18 with the code 0; the end point's code is 4"},
        Fault{"PointOutsideTheSheet", [](Sheet& s) { s.segments[0].points[2].position.latitude -= 0.001; },
              "sheet0.dat:279: warning: the point of segment 1 lies 111.0 m outside the sheet"},
        Fault{"ZeroLengthLeg", [](Sheet& s) { s.segments[20].points[2].position = s.segments[20].points[1].position; },
              "sheet0.dat:379: warning: a zero-length leg of segment 21: the point repeats the one before"},
        Fault{"PointPassedTwice", [](Sheet& s) { s.segments[20].points[3].position = s.segments[20].points[1].position; },
              "sheet0.dat:380: warning: segment 21 passes this point a second time"},
        Fault{"Crossing",
              [](Sheet& s) { s.segments[16].points[2].position.latitude = s.endPoints[0].position.latitude - 0.0001; },
              "sheet0.dat:278: error: segment 1 crosses segment 17 without sharing an end point there (its leg from "
              "line 358)"},
        Fault{"SelfCrossing",
              [](Sheet& s) {
                  auto& p = s.segments[20].points;
                  std::swap(p[1].position.longitude, p[3].position.longitude);
                  p[2].position.latitude += 0.0005;
              },
              "sheet0.dat:377: error: segment 21 crosses itself (its leg from line 379)"},
        Fault{"TouchingAnotherSegmentsInnerPoint",
              [](Sheet& s) { s.segments[16].points[2].position = s.segments[0].points[2].position; },
              "sheet0.dat:278: error: segment 1 crosses segment 17 without sharing an end point there (its leg from "
              "line 358)"},
        Fault{"UpstreamBelowDownstream", [](Sheet& s) { s.endPoints[0].position.height = 0; },
              "sheet0.dat:277: warning: segment 1's upstream end 1 (0.00 m) lies below its downstream end 2 (920.00 m)"},
        Fault{"RepeatedSegment",
              [](Sheet& s) {
                  s.segments[1].points = s.segments[0].points;
                  std::reverse(s.segments[1].points.begin(), s.segments[1].points.end());
              },
              "sheet0.dat:282: error: segment 2 repeats segment 1: the same ends and points"},
        Fault{"InnerPointWithAnEndPointNumber", [](Sheet& s) { s.segments[3].points[2].endPointNumber = 4; },
              "sheet0.dat:294: error: an inner point of segment 4 carries the end point number 4 and code -1 "
              "(expected 0 and -1)"},
        Fault{"BothEndsUpstream", [](Sheet& s) { s.segments[3].points[4].endPointNumber = 5; },
              "sheet0.dat:296: error: segment 4 has both ends upstream (one end point number is positive, the other "
              "negative)"},
        Fault{"LineOfAnotherSheet", [](Sheet& s) { s.segments[3].points[1].sheetRow = 2; },
              "sheet0.dat:293: error: the line's sheet is 1 2, the file's 1 1"},
        Fault{"SegmentsOutOfOrder", [](Sheet& s) { s.segments[1].number = 7; },
              "sheet0.dat:282: error: segment lines numbered 7 where segment 2 was due"},
        Fault{"EndPointsOutOfOrder", [](Sheet& s) { s.endPoints[4].number = 6; },
              "sheet0.dat:23: error: end point line numbered 6, expected 5"},
        // The writer writes "nan" for a GIS reply that was not a number; the reader takes it back.
        Fault{"NotANumber", [](Sheet& s) { s.endPoints[4].position.height = NAN; },
              "sheet0.dat:23: error: the position is not a number"},
        Fault{"LatitudeOffTheEarth", [](Sheet& s) { s.endPoints[4].position.latitude = 99.99999999; },
              "sheet0.dat:23: error: the latitude 99.99999999 is impossible: latitudes run from -90 to 90"},
        Fault{"LongitudeOffTheEarth", [](Sheet& s) { s.segments[0].points[2].position.longitude = 999.99999999; },
              "sheet0.dat:279: error: the longitude 999.99999999 is impossible: longitudes run from -180 to 180"},
        Fault{"UnknownCoordinateSystem", [](Sheet& s) { s.coordinateSystem = "19座標系 T"; },
              "sheet0.dat:6: error: no coordinate system of the wizard is called \"19座標系 T\"; the positions are not "
              "checked"},
        Fault{"Dangle",
              [](Sheet& s) {
                  s.segments.erase(s.segments.begin());  // the only one end point 1 ends
                  for (std::size_t i = 0; i < s.segments.size(); ++i)
                      s.segments[i].number = static_cast<int>(i) + 1;
              },
              "sheet0.dat:19: warning: end point 1 ends no segment (a dangle)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A trace run back and forth over one place thousands of times: the crossing search stops at
// its bound and says so, having found the segment on itself.
TEST(SheetCheck, BoundsTheCrossingSearchOverHeapedLegs)
{
    Sheet sheet = GeneratedSheet(0, 0);
    auto& points = sheet.segments[0].points;
    const dataset::SegmentPoint first = points.front(), last = points.back();
    points.assign(20000, first);
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        points[k].endPointNumber = 0;
        points[k].locationCode = -1;
        points[k].position.longitude += (k % 2 ? 0.0001 : 0.00005);
    }
    points.back() = last;
    const auto lines = Lines(Check({sheet}));
    EXPECT_THAT(lines, testing::Contains("sheet0.dat: warning: the segments were checked for crossings only in part: "
                                         "their legs lie heaped on one another"));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("error: segment 1 crosses itself")));
}

TEST(SheetCheck, ReportsAnUnmatchedEdgeEndPointWithTheNearestCandidate)
{
    Sheet west = GeneratedSheet(0, 0), east = GeneratedSheet(1, 0);
    // East's end point 35 (row 2 on its left edge) goes 20 m north, along the shared edge.
    MoveEndPoint(east, 35, 20 / 111000.0, 0);
    const CheckReport report = Check({west, east});
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{
                  "sheet0.dat:69: warning: end point 51 (on the right edge) has no end point within 5.0 m on the "
                  "neighbouring sheet 2 1; the nearest there is end point 35 at 20.0 m (line 53)",
                  "sheet1.dat:53: warning: end point 35 (on the left edge) has no end point within 5.0 m on the "
                  "neighbouring sheet 1 1; the nearest there is end point 51 at 20.0 m (line 69)"}));
    EXPECT_EQ(report.status, 1);
}

// Latitudes and longitudes of two datums are compared on one: the same numbers on JGD2011 and
// on WGS 84 lie centimetres apart, on the Tokyo datum and WGS 84 hundreds of metres.
TEST(SheetCheck, ComparesSheetsOfDifferentDatumsOnOne)
{
    Sheet west = GeneratedSheet(0, 0), east = GeneratedSheet(1, 0);
    east.coordinateSystem = "UTM 54";
    EXPECT_EQ(Lines(Check({west, east})), std::vector<std::string>{});

    crs::ConversionSettings tokyo;
    tokyo.japanDatum = crs::JapanDatum::Tokyo;
    const std::vector<std::string> lines = Lines(Check({west, east}, tokyo));
    // The UTM sheet lands about 300 m off the Tokyo one: every end point of their shared edge
    // misses, the corners too.
    ASSERT_EQ(lines.size(), 2u * 15u);
    EXPECT_THAT(lines[0], HasSubstr("sheet0.dat:35: warning: end point 17 (on the lower-right corner) has no end point "
                                    "within 5.0 m on the neighbouring sheet 2 1; the nearest there is end point 18 at 302"));
}

// Saved as UTF-8, the name reads as other characters in code page 932.
TEST(SheetCheck, TellsOfANameSavedAsUtf8)
{
    std::string bytes = testing_support::SampleSheetPassBytes();
    const std::string name = "19座標系 I";
    bytes.replace(bytes.find(codepage::Utf8ToCp932(name)), codepage::Utf8ToCp932(name).size(), name);
    CheckRun run;
    run.AddBytes("utf8.dat", bytes);
    const auto lines = Lines(run.Finish());
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0], testing::StartsWith("utf8.dat:6: error: no coordinate system of the wizard is called \""));
    EXPECT_THAT(lines[0], testing::EndsWith("\"; the positions are not checked (its bytes are UTF-8; the wizard writes "
                                            "code page 932)"));
}

TEST(SheetCheck, UnreadableFilesGiveTheReadersFindingsAndStatusTwo)
{
    CheckRun run;
    run.AddFile("/nonexistent/sheet.dat");
    std::string bytes = testing_support::SampleSheetPassBytes();
    bytes.resize(bytes.size() - 1);
    run.AddBytes("cut.dat", bytes);
    run.AddBytes("sample.dat", testing_support::SampleSheetPassBytes());
    const CheckReport report = run.Finish();
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{
                  "/nonexistent/sheet.dat: error: cannot read the file: No such file or directory",
                  "cut.dat:41:56: error: expected CR LF at the end of the line; the file ends here, cut short",
                  "sample.dat:23: warning: end point 5 ends no segment (a dangle)"}));
    EXPECT_EQ(report.status, 2);
    EXPECT_THAT(check::FindingsJson(report), HasSubstr(R"({
            "column": 56,
            "file": "cut.dat",
            "line": 41,
            "message": "expected CR LF at the end of the line; the file ends here, cut short",
            "severity": "error"
        })"));
}

// A point passed a second time is told once, at its second passing, on a segment of a few points
// and on one of many.
TEST(SheetCheck, FindsAPointPassedTwiceOnShortAndLongSegments)
{
    for (const int table : {kSmallTable, 32767}) {
        SCOPED_TRACE(table);
        Sheet sheet = GeneratedSheet(0, 0, table);
        auto& points = sheet.segments[20].points;
        ASSERT_GT(points.size(), table == kSmallTable ? 4u : 100u);
        const std::size_t again = points.size() - 2;
        points[again].position = points[1].position;
        const std::vector<std::string> lines = Lines(Check({sheet}));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.ends_with("passes this point a second time"); }),
                  1);
        EXPECT_THAT(lines, testing::Contains("sheet0.dat:" + std::to_string(points[again].line) +
                                             ": warning: segment 21 passes this point a second time"));
    }
}

// Files read and checked on several threads give what one file after another gives, in the same
// order: readers' findings, the sheets' own, a sheet given twice, one missing, one on another
// datum, unmatched edges.
TEST(SheetCheck, FilesCheckedAtOnceGiveWhatOneAfterAnotherGives)
{
    testing_support::PrivateFolder folder("check-run-files");
    std::vector<sheets::SheetFile> files;
    const auto write = [&](const std::string& name, const std::string& bytes, std::optional<crs::JapanDatum> datum = {}) {
        const std::string path = (folder.Path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        files.push_back({path, datum});
    };
    for (int i = 0; i < 12; ++i)
        write("grid" + std::to_string(i) + ".dat", Bytes(GeneratedSheet(i % 4, i / 4)));
    Sheet moved = GeneratedSheet(5, 0);
    MoveEndPoint(moved, 1, 0.001, 0);
    write("moved.dat", Bytes(moved));
    write("twice.dat", Bytes(GeneratedSheet(1, 1)));
    write("tokyo.dat", Bytes(GeneratedSheet(4, 0)), crs::JapanDatum::Tokyo);
    write("sample.dat", testing_support::SampleSheetPassBytes());
    std::string cut = testing_support::SampleSheetPassBytes();
    cut.resize(cut.size() / 2);
    write("cut.dat", cut);
    files.push_back({(folder.Path() / "absent.dat").string(), std::nullopt});
    write("last.dat", Bytes(GeneratedSheet(7, 0, 32767)));

    CheckRun oneAfterAnother;
    for (const sheets::SheetFile& file : files)
        oneAfterAnother.AddFile(file.path, file.datum);
    const CheckReport expected = oneAfterAnother.Finish();
    ASSERT_GT(expected.findings.size(), 20u);
    EXPECT_EQ(expected.status, 2);
    for (const unsigned jobs : {0u, 1u, 2u, 3u, 8u, 40u}) {
        SCOPED_TRACE(jobs);
        CheckRun atOnce;
        atOnce.AddFiles(files, jobs);
        const CheckReport report = atOnce.Finish();
        EXPECT_EQ(Lines(report), Lines(expected));
        EXPECT_EQ(report.status, expected.status);
    }
}

// Off the earth, a position is not measured: no distance "outside the sheet" is made of it.
TEST(SheetCheck, MeasuresNothingOfAnImpossiblePosition)
{
    Sheet sheet = GeneratedSheet(0, 0);
    sheet.segments[0].points[2].position.latitude = 99.99999999;
    const auto lines = Lines(Check({sheet}));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("sheet0.dat:279: error: the latitude 99.99999999 is impossible")));
    EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("outside the sheet"))));
}

// Segment 17's middle point dips below segment 1: two crossings, each told on both legs' lines
// and placed where the legs meet, on segment 1's row.
TEST(SheetCheck, TellsEveryCrossingOnBothLegsAtItsPlace)
{
    Sheet sheet = GeneratedSheet(0, 0);
    const double row = sheet.endPoints[0].position.latitude;
    sheet.segments[16].points[2].position.latitude = row - 0.0001;
    const std::vector<std::string> lines = Lines(Check({sheet}));
    for (const char* line :
         {"sheet0.dat:278: error: segment 1 crosses segment 17 without sharing an end point there (its leg from line 358)",
          "sheet0.dat:358: error: segment 17 crosses segment 1 without sharing an end point there (its leg from line 278)",
          "sheet0.dat:279: error: segment 1 crosses segment 17 without sharing an end point there (its leg from line 359)",
          "sheet0.dat:359: error: segment 17 crosses segment 1 without sharing an end point there (its leg from line 279)"})
        EXPECT_THAT(lines, testing::Contains(std::string(line)));

    const auto read = dataset::ReadDataset(Bytes(sheet));
    std::string error;
    sheets::Geodesy geodesy;
    const sheets::Datum* datum = geodesy.DatumOf(read.sheet->coordinateSystem, error);
    int placed = 0;
    for (const sheets::PlacedFinding& found : sheets::CheckSheetPlaced(*read.sheet, datum, {}))
        if (found.at) {
            ++placed;
            EXPECT_NEAR(found.at->latitude, row, 1e-9) << found.finding.message;
            EXPECT_GT(found.at->longitude, sheet.segments[16].points[1].position.longitude);
            EXPECT_LT(found.at->longitude, sheet.segments[16].points[3].position.longitude);
        }
    EXPECT_EQ(placed, 4);
}

// Legs drawn right across the sheet, among a thousand short ones (the grid's cells for a thousand
// legs would hold them more than 16 times over): the search takes a coarser grid and still finds
// their crossings.
TEST(SheetCheck, FindsTheCrossingsOfLongLegs)
{
    Sheet sheet = GeneratedSheet(0, 0);
    const double south = sheet.corners[0].latitude, north = sheet.corners[2].latitude;
    const double west = sheet.corners[0].longitude, east = sheet.corners[1].longitude;
    for (std::size_t s = 0; s < 12; ++s) {
        auto& points = sheet.segments[s].points;
        const double shift = 0.0003 * static_cast<double>(s);
        points[1].position = {north - 0.0002, west + 0.0001 + shift, -99};
        points[2].position = {south + 0.002, east - 0.0001 - shift, -99};
        points[3].position = {north - 0.0003, west + 0.03 + shift, -99};
    }
    const std::vector<std::string> lines = Lines(Check({sheet}));
    EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("checked for crossings only in part"))));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("error: segment 1 crosses segment 2 without sharing an end point")));
}

TEST(SheetCheck, TellsOfASheetGivenTwiceAndOfOneMissingBetween)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> sheets;
        std::vector<std::string> lines;
    } rows[] = {
        {"Twice", {{0, 0}, {0, 0}},
         {"sheet1.dat:8: error: the sheet IX/1-1 is given twice: in sheet0.dat and in sheet1.dat"}},
        {"MissingInARow", {{0, 0}, {2, 0}},
         {"sheet0.dat: warning: the sheet IX/2-1 is missing between this one and sheet1.dat"}},
        {"MissingInAColumn", {{0, 2}, {0, 0}},
         {"sheet1.dat: warning: the sheet IX/1-2 is missing between this one and sheet0.dat"}},
        {"NoneMissing", {{0, 0}, {1, 0}, {2, 0}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Sheet> sheets;
        for (const auto& [column, r] : row.sheets)
            sheets.push_back(GeneratedSheet(column, r));
        EXPECT_EQ(Lines(Check(sheets)), row.lines);
    }
}

// Four sheets of 0.01 degrees meet at 139.51E 36.01N. A river runs from the middle of one of them
// through the corner into the middle of the diagonal one; the other two hold a stream of their own.
constexpr double kMeetLatitude = 36.01, kMeetLongitude = 139.51;

Sheet Quarter(int column, int row, int role)  // role: 1 the river flows out at the corner, -1 in, 0 a stream apart
{
    Sheet sheet;
    sheet.coordinateSystem = "19座標系 I";
    sheet.column = column;
    sheet.row = row;
    const double south = kMeetLatitude - 0.01 * (2 - row), west = kMeetLongitude - 0.01 * (2 - column);
    sheet.corners = {dataset::Position{south, west, 0}, {south, west + 0.01, 0}, {south + 0.01, west + 0.01, 0},
                     {south + 0.01, west, 0}};
    // The corner at the meeting point, by where it lies on this sheet.
    const int cornerCode = row == 1 ? (column == 1 ? 7 : 8) : (column == 1 ? 6 : 5);
    const dataset::Position middle{south + 0.005, west + 0.005, role == 1 ? 100 : 10};
    const dataset::Position corner{kMeetLatitude, kMeetLongitude, 50};
    const dataset::Position up = role == 0 ? dataset::Position{south + 0.003, west + 0.005, 40} : role == 1 ? middle : corner;
    const dataset::Position down = role == 0 ? middle : role == 1 ? corner : middle;
    const int upCode = role == -1 ? cornerCode : 0, downCode = role == 1 ? cornerCode : 0;
    sheet.endPoints = {{1, up, upCode, 0}, {2, down, downCode, 0}};
    const dataset::Position between{(up.latitude + down.latitude) / 2, (up.longitude + down.longitude) / 2, -99};
    sheet.segments = {{1,
                       {{column, row, 1, upCode, up, 0},
                        {column, row, 0, -1, between, 0},
                        {column, row, -2, downCode, down, 0}}}};
    return sheet;
}

TEST(SheetCheck, MatchesACornerWithTheDiagonalSheet)
{
    const struct {
        const char* name;
        std::array<int, 4> roles;  // of the sheets 1 1, 2 1, 1 2, 2 2
    } rows[] = {{"LowerLeftToUpperRight", {1, 0, 0, -1}},
                {"UpperRightToLowerLeft", {-1, 0, 0, 1}},
                {"LowerRightToUpperLeft", {0, 1, -1, 0}},
                {"UpperLeftToLowerRight", {0, -1, 1, 0}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Sheet> sheets{Quarter(1, 1, row.roles[0]), Quarter(2, 1, row.roles[1]), Quarter(1, 2, row.roles[2]),
                                  Quarter(2, 2, row.roles[3])};
        EXPECT_EQ(Lines(Check(sheets)), std::vector<std::string>{});

        // The river's end in the diagonal sheet 20 m off: the corner misses it, and is told so.
        const std::size_t out = static_cast<std::size_t>(std::find(row.roles.begin(), row.roles.end(), 1) - row.roles.begin());
        const std::size_t in = static_cast<std::size_t>(std::find(row.roles.begin(), row.roles.end(), -1) - row.roles.begin());
        MoveEndPoint(sheets[in], 1, 20 / 111000.0 * (in >= 2 ? 1 : -1), 0);
        EXPECT_THAT(Lines(Check(sheets)),
                    testing::Contains(HasSubstr("sheet" + std::to_string(out) + ".dat:20: warning: end point 2 (on the ")));
        EXPECT_THAT(Lines(Check(sheets)),
                    testing::Contains(HasSubstr("on the neighbouring sheet " + std::to_string(sheets[in].column) + " " +
                                                std::to_string(sheets[in].row) + "; the nearest there is end point 1 at 20.0 m")));
    }
}

}  // namespace
