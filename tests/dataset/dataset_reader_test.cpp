/*
 * Checks ReadDataset from both sides: good files must come back as a sheet with the right values
 * and line numbers, and bad ones must give findings and no sheet. Good input is the sample pass or
 * a generated sheet, which is also turned back into bytes and compared with what was read. Bad
 * input is mostly the sample with one edit made by the line helpers, run through a parameterized
 * test that compares the first finding. The last tests feed bytes that were never a dataset, above
 * and at the size limit.
 */
#include "dataset/dataset_reader.h"

#include "support/dataset_samples.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

using dataset::ReadDataset;

// Line n (from 1) of the bytes, without its CR LF, and where it starts.
std::size_t LineStart(const std::string& bytes, int n)
{
    // Line n must exist or start right at the end of the bytes. A failed find gives npos, and
    // adding 2 to that wraps round to 1, so the result would point near the start instead of
    // reporting anything.
    std::size_t at = 0;
    for (int i = 1; i < n; ++i)
        at = bytes.find("\r\n", at) + 2;
    return at;
}
void ReplaceLine(std::string& bytes, int n, const std::string& line)
{
    const std::size_t start = LineStart(bytes, n);
    // Only the text before the CR LF is replaced, so the line keeps its ending and the lines after
    // it keep their numbers.
    bytes.replace(start, bytes.find("\r\n", start) - start, line);
}
void ReplaceInLine(std::string& bytes, int n, const std::string& from, const std::string& to)
{
    // The search begins at line n but does not stop at its end, so the text sought has to occur in
    // that line; otherwise a later line is changed.
    const std::size_t at = bytes.find(from, LineStart(bytes, n));
    // A failed ASSERT leaves only this helper. The calling row goes on with unchanged bytes and
    // then fails on the finding it expects.
    ASSERT_NE(at, std::string::npos);
    // A replacement of another length shifts the rest of the line. The rows that lengthen a
    // 45-character end point line by one therefore erase one byte further on, so that the field is
    // reported and not the line's length.
    bytes.replace(at, from.size(), to);
}

TEST(DatasetReader, ReadsTheSamplePassIntoItsParts)
{
    const auto result = ReadDataset(testing_support::SampleSheetPassBytes());
    // This has to stop the test before the sheet is dereferenced. The streamed message is
    // evaluated only on failure, so front() is not reached on an empty list.
    ASSERT_TRUE(result.findings.empty()) << result.findings.front().message;
    const dataset::Sheet& sheet = *result.sheet;
    EXPECT_EQ(sheet.coordinateSystem, "19座標系 I");
    EXPECT_EQ(sheet.column, 3);
    EXPECT_EQ(sheet.row, 17);
    EXPECT_DOUBLE_EQ(sheet.corners[2].longitude, 139.875);
    EXPECT_DOUBLE_EQ(sheet.corners[2].latitude, 36.16666666);
    EXPECT_EQ(sheet.cornerLines[0], 12);
    ASSERT_EQ(sheet.endPoints.size(), 5u);
    EXPECT_EQ(sheet.endPoints[1].number, 2);
    EXPECT_EQ(sheet.endPoints[1].locationCode, 3);
    EXPECT_DOUBLE_EQ(sheet.endPoints[1].position.height, 300);
    EXPECT_EQ(sheet.endPoints[1].line, 20);
    ASSERT_EQ(sheet.segments.size(), 3u);
    const dataset::Segment& second = sheet.segments[1];
    EXPECT_EQ(second.number, 2);
    ASSERT_EQ(second.points.size(), 5u);
    // A segment's first point carries its end point's number negated and its last point carries it
    // as it is: this one runs from end point 3 to end point 2. The last point also repeats the
    // location code 3 that end point 2 has above, while a point in between has -1.
    EXPECT_EQ(second.points.front().endPointNumber, -3);
    EXPECT_EQ(second.points.back().endPointNumber, 2);
    EXPECT_EQ(second.points.back().locationCode, 3);
    EXPECT_EQ(second.points[1].locationCode, -1);
    EXPECT_DOUBLE_EQ(second.points[1].position.height, -99);
    EXPECT_EQ(second.points.front().line, 32);
}

// What the reader makes of a file, the writer writes again byte for byte.
TEST(DatasetReader, WritesBackEveryFileItReads)
{
    for (const std::string& bytes :
         {testing_support::SampleSheetPassBytes(), testing_support::GeneratedSheetBytes(0, 0),
          testing_support::GeneratedSheetBytes(38, 24), testing_support::GeneratedSheetBytes(2, 3, 255 + 2 * 255)}) {
        const auto result = ReadDataset(bytes);
        ASSERT_TRUE(result.findings.empty()) << result.findings.front().line << ": " << result.findings.front().message;
        // Comparing whole files catches what the value checks would miss, such as a lost space, a
        // changed decimal or another line ending.
        EXPECT_EQ(dataset::DatasetFileBytes(dataset::ContentOf(*result.sheet)), bytes);
    }
}

TEST(DatasetReader, HoldsASheetAtTheWizardsLimits)
{
    const std::string bytes = testing_support::GeneratedSheetBytes(0, 0);
    EXPECT_LT(bytes.size(), dataset::kMaxDatasetBytes / 2);
    const auto result = ReadDataset(bytes);
    ASSERT_TRUE(result.sheet);
    EXPECT_EQ(result.sheet->endPoints.size(), 255u);
    EXPECT_EQ(result.sheet->segments.size(), 255u);
    // End points count towards the total as well: 255 of them leave 32512 points for the 255
    // segments, 32767 together, the largest value a signed 16-bit count can hold.
    std::size_t points = result.sheet->endPoints.size();
    for (const auto& segment : result.sheet->segments)
        points += segment.points.size();
    EXPECT_EQ(points, 32767u);
}

// One way to damage the sample, and the place and text of the finding it must lead to. The edit
// gets a copy of valid bytes, so a row need only make its own change.
struct BadFile {
    const char* name;
    std::function<void(std::string&)> spoil;
    // Both count from 1, and column 0 stands for the line as a whole, as when a corner is missing.
    // The column is where reading stopped matching: a line cut after 20 bytes gives 21, and a
    // wrong section heading gives 2 because both headings share the "[".
    int line, column;
    const char* message;  // the first finding's
};
// GoogleTest finds this by its name and argument types and uses it to show the parameter;
// otherwise it would print the struct's raw bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class DatasetReaderFinding : public testing::TestWithParam<BadFile> {};

TEST_P(DatasetReaderFinding, NamesTheLineTheColumnAndWhatWasExpected)
{
    std::string bytes = testing_support::SampleSheetPassBytes();
    GetParam().spoil(bytes);
    const auto result = ReadDataset(bytes);
    EXPECT_FALSE(result.sheet);
    ASSERT_FALSE(result.findings.empty());
    // Only the first finding is compared, since one edit may lead to further ones.
    const dataset::Finding& first = result.findings.front();
    EXPECT_EQ(first.message, GetParam().message);
    EXPECT_EQ(first.line, GetParam().line);
    EXPECT_EQ(first.column, GetParam().column);
}

// The sample's lines: 6 the coordinate system, 8 the map number, 9 "[Reference Coordinates]",
// 12-15 corners, 17 the end point count, 19-23 end points, 25 the segment count, 27-41 data.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, DatasetReaderFinding,
    testing::Values(
        BadFile{"LineFeedsAlone",
                [](std::string& b) {
                    // Dropping each CR leaves 41 lines that end in LF alone, which are reported as
                    // one finding: the first plus 40 more. Its column is 10 because "[Comment]"
                    // fills the nine before it.
                    for (std::size_t at; (at = b.find("\r\n")) != std::string::npos;)
                        b.erase(at, 1);
                },
                1, 10, "expected CR LF at the end of the line, found LF alone (and at the end of 40 more lines)"},
        BadFile{"CutShort", [](std::string& b) { b.resize(LineStart(b, 30) + 20); }, 30, 21,
                "expected CR LF at the end of the line; the file ends here, cut short"},
        BadFile{"CutAtALineEnd", [](std::string& b) { b.resize(LineStart(b, 24)); }, 24, 1,
                "expected \"[Number of River Segments]\", the file ends here"},
        BadFile{"MissingSection", [](std::string& b) { b.erase(LineStart(b, 9), LineStart(b, 11) - LineStart(b, 9)); },
                9, 2, "expected \"[Reference Coordinates]\", found \"[Vertices of the Map]\""},
        BadFile{"Empty", [](std::string& b) { b.clear(); }, 1, 1, "expected \"[Comment]\", the file is empty"},
        BadFile{"NotCodePage932", [](std::string& b) { ReplaceLine(b, 6, "19\x81\x20I"); }, 6, 3,
                "expected code page 932 text, found the byte 0x81"},
        BadFile{"CarriageReturnInside", [](std::string& b) { ReplaceInLine(b, 4, "V.2", "V\r2"); }, 4, 15,
                "expected CR only before LF at the end of the line"},
        BadFile{"EndPointCountAboveTheLines", [](std::string& b) { ReplaceLine(b, 17, " 6 "); }, 17, 2,
                "the count says 6 end points, but 5 end point lines follow"},
        BadFile{"SegmentCountBelowTheLines", [](std::string& b) { ReplaceLine(b, 25, " 2 "); }, 25, 2,
                "the count says 2 river segments, but the data lines hold 3 (runs of one segment number)"},
        BadFile{"CountPastTheLimit", [](std::string& b) { ReplaceLine(b, 17, " 256 "); }, 17, 2,
                "expected the number of end points from 0 to 255, found 256"},
        BadFile{"CountWithoutItsSpaces", [](std::string& b) { ReplaceLine(b, 17, "5"); }, 17, 1,
                "expected the number of end points, each number as a space, its digits and a space; found \"5\""},
        BadFile{"MapNumberOneSpaceShort", [](std::string& b) { ReplaceLine(b, 8, " 3 17 "); }, 8, 4,
                "expected the sheet's column and row, each number as a space, its digits and a space; found \" 3 17 \""},
        BadFile{"ThreeCorners", [](std::string& b) { b.erase(LineStart(b, 15), LineStart(b, 16) - LineStart(b, 15)); },
                11, 0, "expected 4 corner lines after it, found 3"},
        BadFile{"LatitudeRounded", [](std::string& b) { ReplaceInLine(b, 19, "36.13333333", "36.1333333 "); }, 19, 19,
                "expected the latitude as the sign and degrees right-aligned in 2 characters, a period and 8 "
                "decimals, found \"36.1333333 \""},
        BadFile{"LongitudeWithAPlus", [](std::string& b) { ReplaceInLine(b, 12, "139.75000000", "+39.75000000"); }, 12, 1,
                "expected the longitude as the sign and degrees right-aligned in 3 characters, a period and 8 "
                "decimals, found \"+39.75000000\""},
        BadFile{"HeightRightAligned", [](std::string& b) { ReplaceInLine(b, 19, "250.00 ", " 250.00"); }, 19, 31,
                "expected the height as a number with 2 decimals, left-aligned in 7 characters, found \" 250.00\""},
        BadFile{"LocationCodeLeftAligned", [](std::string& b) { ReplaceInLine(b, 20, "  3 ", "  3  "); b.erase(LineStart(b, 20) + 41, 1); },
                20, 43, "expected the location code as a whole number right-aligned in 2 characters and 1 space(s), "
                        "found \"3  \""},
        BadFile{"SegmentNumberInAnEndPointLine", [](std::string& b) { ReplaceInLine(b, 21, "       0 ", "     1  0 "); b.erase(LineStart(b, 21) + 37, 1); },
                21, 39, "expected 3 spaces (an end point line has no segment number), found \"  1\""},
        BadFile{"ShortEndPointLine", [](std::string& b) { ReplaceInLine(b, 23, "       2 ", "      2 "); }, 23, 45,
                "expected an end point line of 45 characters, found 44: \"   5 139.87500000 36.13499999 210.00      2 \""},
        BadFile{"SegmentLineTail", [](std::string& b) { ReplaceInLine(b, 27, "250.00  0", "250.00  1"); }, 27, 54,
                "expected the line to end in \" 0\""},
        BadFile{"NoSpaceBetweenFields", [](std::string& b) { ReplaceInLine(b, 28, " -1  139", " -1 0139"); }, 28, 21,
                "expected a space before the longitude"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatasetReader, RefusesAFileLargerThanAnyDatasetUnread)
{
    // 50 shifted left by 20 bits is 52428800 bytes, well over the limit of 4194304.
    const std::string garbage(50u << 20, 'x');
    const auto result = ReadDataset(garbage);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message, "the file holds 52428800 bytes; a dataset holds at most 4194304");
    EXPECT_EQ(result.findings[0].line, 0);
}

// Garbage within the size limit: a bounded list of findings, the sheet refused, and no crash.
TEST(DatasetReader, ReportsGarbageByItsFirstFindings)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(18);
    // Exactly the limit, which is still allowed, so the bytes get past the size check and reach
    // the parser.
    std::string garbage(dataset::kMaxDatasetBytes, '\0');
    // About one byte in seven becomes LF, which makes many short lines and so many chances for a
    // finding.
    for (char& c : garbage)
        c = static_cast<char>(random() % 7 == 0 ? '\n' : random());
    const auto result = ReadDataset(garbage);
    EXPECT_FALSE(result.sheet);
    ASSERT_FALSE(result.findings.empty());
    // The list may hold one entry more than kMaxFindings, so the bound is not the constant itself.
    EXPECT_LE(result.findings.size(), dataset::kMaxFindings + 1);
}

}  // namespace
