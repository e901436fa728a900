/*
 * Builds dataset contents in memory and checks the file made from them, first as lines and then as
 * bytes. DatasetFileLines puts fixed headers around the counts and lists it is given, and
 * DatasetFileBytes encodes those lines in code page 932 and ends each with CRLF. The counts are
 * separate from the lists, so the tests also cover contents where the two disagree.
 */
#include "dataset/dataset_file.h"

#include "dataset/data_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dataset::DatasetContent;
using Lines = std::vector<std::string>;

// Sheet 7/12 with three end points and two segments of four and five points.
DatasetContent SheetWithTwoSegments()
{
    // The counts 3 and 2 are set by hand and must match the loops below, as nothing here derives
    // them from the lists.
    DatasetContent content{"19座標系 F", 7, 12, 3, 2, {}, {}, {}};
    // The latitudes, elevations and longitudes change from line to line so that lines within a
    // list differ, and a swapped or repeated one shows up in the comparison. The positions need
    // not form a real sheet.
    for (int corner = 0; corner < 4; ++corner)
        content.corners.push_back(dataset::ComposeCornerLine(34.75 + corner * 0.05, 135.5, 0));
    for (int number = 1; number <= 3; ++number)
        content.endPoints.push_back(dataset::ComposeEndPointLine(number, 34.76, 135.51, 10.0 * number, 0));
    for (int point = 0; point < 4; ++point)
        content.data.push_back(dataset::ComposeSegmentLine(7, 12, 0, 1, -1, 34.76, 135.51 + point * 0.01, -99));
    // The segment number 2 and the other latitude set these five lines apart from the four of
    // segment 1. Together they give nine data lines.
    for (int point = 0; point < 5; ++point)
        content.data.push_back(dataset::ComposeSegmentLine(7, 12, 0, 2, -1, 34.77, 135.51 + point * 0.01, -99));
    return content;
}

TEST(DatasetFile, WholeFileOfTwoSegments)
{
    const DatasetContent content = SheetWithTwoSegments();
    const Lines& c = content.corners;
    const Lines& e = content.endPoints;
    const Lines& d = content.data;
    // Written out by hand, not built by the code under test. The 17 fixed lines, 4 corners, 3 end
    // points and 9 data lines make 33.
    const Lines expected{
        "[Comment]", "", "[Data Format Name]", "plain format V.2", "[Coordinate System]", "19座標系 F",
        "[Map Number]", " 7  12 ", "[Reference Coordinates]", "0.0 0.0", "[Vertices of the Map]",
        c[0], c[1], c[2], c[3],
        "[Number of End Points]", " 3 ", "[Data of End Points]", e[0], e[1], e[2],
        "[Number of River Segments]", " 2 ", "[Data]", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8],
    };
    const Lines lines = dataset::DatasetFileLines(content);
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines, expected);

    std::string bytes;
    for (const std::string& line : expected)
        bytes += line + "\r\n";
    // The coordinate system is the only line that is not ASCII.
    bytes.replace(bytes.find("19座標系 F"), std::string("19座標系 F").size(), "19\x8d\xc0\x95\x57\x8c\x6e F");
    // The three kanji take nine bytes in UTF-8 and six in the code page, so the replaced entry
    // shrinks from 13 bytes to 10. The last line has its CRLF too.
    EXPECT_EQ(dataset::DatasetFileBytes(content), bytes);
}

TEST(DatasetFile, NumbersHaveASignPositionAndATrailingSpace)
{
    // A number is written as a minus sign or a space, its digits and one space. Two in a row
    // therefore have two spaces between them when the second is not negative: 12 and 5 give " 12 "
    // and " 5 ", joined as " 12  5 ".
    const struct {
        const char* name;
        int column, row, endPoints, segments;
        const char* mapNumber;
        const char* endPointCount;
        const char* segmentCount;
    } rows[] = {
        {"three digits", 12, 5, 7, 255, " 12  5 ", " 7 ", " 255 "},
        {"zero", 0, 0, 0, 0, " 0  0 ", " 0 ", " 0 "},
        {"negative takes the sign position", -3, 999, -1, 10, "-3  999 ", "-1 ", " 10 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Lines lines =
            dataset::DatasetFileLines({"座標系", row.column, row.row, row.endPoints, row.segments, {}, {}, {}});
        // With empty lists just the fixed lines remain, so the indexes below hold: 7 for the map
        // number, 12 and 15 for the two counts. Corners or end points would shift the later ones.
        ASSERT_EQ(lines.size(), 17u);
        EXPECT_EQ(lines[7], row.mapNumber);
        EXPECT_EQ(lines[12], row.endPointCount);
        EXPECT_EQ(lines[15], row.segmentCount);
    }
}

TEST(DatasetFile, ListsAreWrittenUpToTheirCounts)
{
    // Corners stop at four and end points at their count, but a list shorter than that is written
    // as it is, while the header still shows the given count. Data lines are not limited by the
    // segment count, since one segment spans several lines: a count of 1 with "d1" and "d2" writes
    // both.
    const struct {
        const char* name;
        DatasetContent content;
        Lines afterTheVertices;
    } rows[] = {
        {"no segments ends with the data header",
         {"座標系", 1, 1, 1, 0, {"c1", "c2", "c3", "c4"}, {"e1"}, {}},
         {"c1", "c2", "c3", "c4", "[Number of End Points]", " 1 ", "[Data of End Points]", "e1",
          "[Number of River Segments]", " 0 ", "[Data]"}},
        {"only the first four corners",
         {"座標系", 1, 1, 0, 1, {"c1", "c2", "c3", "c4", "c5"}, {}, {"d1"}},
         {"c1", "c2", "c3", "c4", "[Number of End Points]", " 0 ", "[Data of End Points]",
          "[Number of River Segments]", " 1 ", "[Data]", "d1"}},
        {"fewer corners written as they are",
         {"座標系", 1, 1, 0, 0, {"c1", "c2"}, {}, {}},
         {"c1", "c2", "[Number of End Points]", " 0 ", "[Data of End Points]", "[Number of River Segments]", " 0 ",
          "[Data]"}},
        {"only the counted end points",
         {"座標系", 1, 1, 2, 1, {}, {"e1", "e2", "e3"}, {"d1", "d2"}},
         {"[Number of End Points]", " 2 ", "[Data of End Points]", "e1", "e2", "[Number of River Segments]", " 1 ",
          "[Data]", "d1", "d2"}},
        {"a count beyond the list writes the list",
         {"座標系", 1, 1, 3, 0, {}, {"e1"}, {}},
         {"[Number of End Points]", " 3 ", "[Data of End Points]", "e1", "[Number of River Segments]", " 0 ",
          "[Data]"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Lines lines = dataset::DatasetFileLines(row.content);
        // The comparison starts at index 11, after the vertices header. With fewer lines than
        // that, the iterator would pass the end, so this has to stop the test.
        ASSERT_GE(lines.size(), 11u);
        EXPECT_EQ(Lines(lines.begin() + 11, lines.end()), row.afterTheVertices);
    }
}

TEST(DatasetFile, HalfWidthKatakanaTakeOneByteEach)
{
    const std::string bytes = dataset::DatasetFileBytes({"横ﾒﾙｶﾄﾙ", 1, 1, 0, 0, {}, {}, {}});
    const std::string head = "[Coordinate System]\r\n";
    // Nine bytes cover the whole line: two for the kanji, one for each of the five katakana and
    // two for CRLF. If a katakana took two bytes, the CRLF would fall outside the slice and the
    // comparison would fail.
    const std::string line = bytes.substr(bytes.find(head) + head.size(), 9);
    // 横 is 0x89A1; ﾒ ﾙ ｶ ﾄ ﾙ are 0xD2 0xD9 0xB6 0xC4 0xD9.
    EXPECT_EQ(line, "\x89\xA1\xD2\xD9\xB6\xC4\xD9\r\n");
}

}  // namespace
