// The pass as data: what each page's operation does to the parts and the counts, the lines a
// view of them hears, and the file they make.

#include "dataset/dataset_reader.h"
#include "dataset/pass_model.h"
#include "support/dataset_samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using dataset::LineList;
using Lines = std::vector<std::string>;
using ::testing::ElementsAre;

// One notice from the pass, reduced to the list that changed and the first line affected. The
// defaulted comparison lets ElementsAre check notices by value.
struct Heard {
    LineList list;
    std::size_t from;
    bool operator==(const Heard&) const = default;
};

// The same number gives the same end point, so a test can build its expected value afresh. Number
// 7 gives about 34.82, 135.5 and 107 with code 7; the remainder by 9 keeps the code within 0 to 8.
dataset::EndPoint EndPointAt(int number)
{
    return {number, {34.75 + 0.01 * number, 135.5, 100.0 + number}, number % 9, 0};
}

// Segment `number` from end point 1 to 2 through count - 2 inner points, on sheet 3/17.
dataset::Segment SegmentOf(int number, int count)
{
    dataset::Segment segment{number, {}};
    for (int k = 0; k < count; ++k) {
        // A count of 3 gives 1, 0, -2. The first point is tested before the last, so a count of 1
        // gives a lone start with no closing -2, as the test of unfinished passes needs.
        const int end = k == 0 ? 1 : k == count - 1 ? -2 : 0;
        segment.points.push_back({3, 17, end, end == 0 ? -1 : 0, {34.75 + 0.001 * k, 135.5 + 0.002 * number, -99}, 0});
    }
    return segment;
}

// The four corners go round the sheet's rectangle in order. Their values are exact in binary, so
// no rounding enters the comparisons.
dataset::Corners SomeCorners()
{
    return {{{34.75, 135.5, 0}, {34.75, 135.625, 0}, {34.8046875, 135.625, 0}, {34.8046875, 135.5, 0}}};
}

// Uses the dataset's own LineOf, so these tests check which lines a list holds and in what order,
// not how a line is formatted.
Lines LinesOf(const dataset::Segment& segment)
{
    Lines lines;
    for (const dataset::SegmentPoint& point : segment.points)
        lines.push_back(dataset::LineOf(segment, point));
    return lines;
}

class PassModelTest : public ::testing::Test {
protected:
    PassModelTest()
    {
        // The listener is set before each test body, so notices from a test's own setup are
        // recorded too. Tests that check one operation clear the list first.
        pass.SetListener([this](const dataset::LinesChanged& c) { heard.push_back({c.list, c.from}); });
    }

    dataset::WorkState state;
    dataset::PassModel pass{state};
    std::vector<Heard> heard;
};

TEST_F(PassModelTest, ConfirmingTheSheetEmptiesTheSegmentsAndTheirCountsButNotTheEndPoints)
{
    const struct {
        const char* name;
        std::int16_t points;
        std::uint8_t endPoints, segments;
        // With segments kept, 25 points fall back to the 4 end points. Where the points stood at 0
        // they stay there, even with 4 end points clicked.
        std::int16_t pointsAfter;
    } rows[] = {
        {"NothingTracedYet", 0, 0, 0, 0},
        {"SegmentsWereKept", 25, 4, 3, 4},
        {"EndPointsClickedButNotCountedIn", 0, 4, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.gPointCount = row.points;
        state.gEndPointCount = row.endPoints;
        state.gSegmentCount = row.segments;
        // The parts are the same in each row, even where the counts say 0, so the lists and the
        // counts are seen to be handled separately.
        pass.SetParts({{}, {EndPointAt(1)}, {SegmentOf(1, 2)}});
        heard.clear();

        pass.SetSheet(12, 5);

        EXPECT_TRUE(pass.Lines(LineList::Data).empty());
        EXPECT_EQ(pass.Lines(LineList::EndPoints), Lines{dataset::LineOf(EndPointAt(1))});
        EXPECT_EQ(state.gSegmentCount, 0);
        EXPECT_EQ(state.gPointCount, row.pointsAfter);
        EXPECT_EQ(state.gEndPointCount, row.endPoints);
        EXPECT_EQ(state.gAreaColumn, 12);
        EXPECT_EQ(state.gAreaRow, 5);
        // A single notice, for the data from its first line: the end points did not change, so a
        // view of them hears nothing.
        EXPECT_THAT(heard, ElementsAre(Heard{LineList::Data, 0}));
    }
}

TEST_F(PassModelTest, EndPointLinesStandOnlyForTwoOrMoreEndPointsWithALineEach)
{
    const struct {
        std::uint8_t endPoints;
        std::size_t lines;
        bool stand;
    } rows[] = {{0, 0, false}, {1, 0, false}, {1, 1, false}, {2, 0, false}, {2, 2, true}, {3, 2, false}, {3, 3, true}};
    // Both conditions are needed: at least two end points, and as many lines as end points. One
    // with one line fails the first, three with two lines the second.
    for (const auto& row : rows) {
        state.gEndPointCount = row.endPoints;
        // The same end point is repeated because just the number of lines matters here.
        pass.SetEndPoints(std::vector<dataset::EndPoint>(row.lines, EndPointAt(1)));
        // The count is widened to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(pass.EndPointLinesStand(), row.stand) << int{row.endPoints} << " end points, " << row.lines << " lines";
    }
}

TEST_F(PassModelTest, AnEndPointRunStartsWithoutLinesAndItsLinesCountItsPointsIn)
{
    pass.SetEndPoints({EndPointAt(7)});
    // Set after SetEndPoints, which writes this count itself.
    state.gPointCount = 40;
    pass.StartEndPoints();
    EXPECT_TRUE(pass.Lines(LineList::EndPoints).empty());
    EXPECT_EQ(state.gEndPointCount, 0);
    EXPECT_EQ(state.gPoints.Size(), 1u);
    EXPECT_EQ(state.gPointCount, 40) << "a run that ends short leaves the count as it was";

    state.gEndPointCount = 2;
    pass.SetEndPoints({EndPointAt(1), EndPointAt(2)});
    EXPECT_EQ(pass.Lines(LineList::EndPoints), (Lines{dataset::LineOf(EndPointAt(1)), dataset::LineOf(EndPointAt(2))}));
    // The new lines replace the old 40 and are not added to it.
    EXPECT_EQ(state.gPointCount, 2);
}

TEST_F(PassModelTest, AKeptSegmentIsAppendedAndCountedAndAViewHearsOnlyTheNewLines)
{
    state.gPointCount = 4;  // four end points
    // The table has to grow before entries 1 and 2 can be written. They hold 3 and 2, the same as
    // the points in the two segments kept below.
    state.gSegmentPointCount.Grow(2);
    state.gSegmentPointCount[1] = 3;
    state.gSegmentPointCount[2] = 2;

    pass.KeepSegment(SegmentOf(1, 3));
    pass.KeepSegment(SegmentOf(2, 2));

    Lines all = LinesOf(SegmentOf(1, 3));
    const Lines second = LinesOf(SegmentOf(2, 2));
    all.insert(all.end(), second.begin(), second.end());
    EXPECT_EQ(pass.Lines(LineList::Data), all);
    // The second argument is the number of lines to skip, here the three of the first segment. It
    // is the same 3 that the second notice carries, so a view can pass it straight on.
    EXPECT_EQ(pass.Lines(LineList::Data, 3), second) << "a view asks for the new lines alone";
    EXPECT_EQ(pass.LineCount(LineList::Data), 5u);
    EXPECT_EQ(state.gSegmentCount, 2);
    // The kept points are added to the four end points, giving 9.
    EXPECT_EQ(state.gPointCount, 4 + 3 + 2);
    EXPECT_THAT(heard, ElementsAre(Heard{LineList::Data, 0}, Heard{LineList::Data, 3}));
}

TEST_F(PassModelTest, ClearDataEmptiesEveryListAndLeavesTheCounts)
{
    pass.ReplaceCorners(SomeCorners());
    state.gEndPointCount = 2;
    pass.SetEndPoints({EndPointAt(1), EndPointAt(2)});
    EXPECT_TRUE(pass.HasLines());
    heard.clear();

    pass.ClearLines();

    EXPECT_FALSE(pass.HasLines());
    EXPECT_EQ(state.gEndPointCount, 2);
    EXPECT_EQ(state.gPointCount, 2);
    EXPECT_THAT(heard, ElementsAre(Heard{LineList::Corners, 0}, Heard{LineList::EndPoints, 0}, Heard{LineList::Data, 0}));
}

TEST_F(PassModelTest, TheContentIsWhatTheFileHolds)
{
    state.gCoordinateSystem = "19座標系 I";
    state.gAreaColumn = 3;
    state.gAreaRow = 17;
    state.gEndPointCount = 2;
    state.gSegmentCount = 1;
    // The counts set above describe these parts: two end points and one segment. CountsMatchLines
    // below depends on that agreement.
    pass.SetParts({SomeCorners(), {EndPointAt(1), EndPointAt(2)}, {SegmentOf(1, 2)}});

    const dataset::DatasetContent content = pass.Content();

    EXPECT_EQ(content.coordinateSystem, "19座標系 I");
    EXPECT_EQ(content.areaColumn, 3);
    EXPECT_EQ(content.areaRow, 17);
    EXPECT_EQ(content.endPointCount, 2);
    EXPECT_EQ(content.segmentCount, 1);
    Lines corners;
    for (const dataset::Position& corner : SomeCorners())
        corners.push_back(dataset::LineOf(corner));
    EXPECT_EQ(content.corners, corners);
    EXPECT_EQ(content.endPoints, (Lines{dataset::LineOf(EndPointAt(1)), dataset::LineOf(EndPointAt(2))}));
    EXPECT_EQ(content.data, LinesOf(SegmentOf(1, 2)));
    EXPECT_TRUE(dataset::CountsMatchLines(content));
    EXPECT_EQ(pass.FileBytes(), dataset::DatasetFileBytes(content));
}

// A saved file put back into a pass writes the same bytes, and reading those gives the same
// parts again: what a pass restored from its file needs.
TEST_F(PassModelTest, AFileReadBackIsTheSamePass)
{
    // Goes from bytes to parts, to bytes and to parts again, comparing both forms, so a loss on
    // either the reading or the writing side shows.
    const std::string bytes = testing_support::SampleSheetPassBytes();
    const dataset::ReadResult read = dataset::ReadDataset(bytes);
    ASSERT_TRUE(read.sheet);
    const dataset::Sheet& sheet = *read.sheet;
    state.gCoordinateSystem = sheet.coordinateSystem;
    state.gAreaColumn = static_cast<std::int16_t>(sheet.column);
    state.gAreaRow = static_cast<std::int16_t>(sheet.row);
    // The counts are set by hand beside the parts, since FileBytes gives nothing when the two
    // disagree. The cast narrows to one byte, which holds up to 255.
    state.gEndPointCount = static_cast<std::uint8_t>(sheet.endPoints.size());
    state.gSegmentCount = static_cast<std::uint8_t>(sheet.segments.size());
    pass.SetParts(dataset::PartsOf(sheet));

    const std::optional<std::string> written = pass.FileBytes();
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, bytes);
    const dataset::ReadResult again = dataset::ReadDataset(*written);
    ASSERT_TRUE(again.sheet);
    EXPECT_EQ(dataset::PartsOf(*again.sheet), pass.Parts());
}

// Each row after the first differs from the whole pass in one thing, so a file written for it
// points to the check that let it through.
TEST_F(PassModelTest, APassThatIsNotWholeWritesNoFile)
{
    const struct {
        const char* name;
        std::uint8_t endPoints, segments;
        dataset::PassParts parts;
    } rows[] = {
        {"Whole", 2, 1, {SomeCorners(), {EndPointAt(1), EndPointAt(2)}, {SegmentOf(1, 2)}}},
        {"NoCorners", 2, 1, {{}, {EndPointAt(1), EndPointAt(2)}, {SegmentOf(1, 2)}}},
        {"AnEndPointClickedButNotConverted", 3, 1, {SomeCorners(), {EndPointAt(1), EndPointAt(2)}, {SegmentOf(1, 2)}}},
        {"ASegmentCountedButNotKept", 2, 2, {SomeCorners(), {EndPointAt(1), EndPointAt(2)}, {SegmentOf(1, 2)}}},
        {"ASegmentOfOnePoint", 2, 1, {SomeCorners(), {EndPointAt(1), EndPointAt(2)}, {SegmentOf(1, 1)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.gEndPointCount = row.endPoints;
        state.gSegmentCount = row.segments;
        pass.SetParts(row.parts);
        // The expected result hangs on the row's name, so renaming the first row would turn its
        // expectation round.
        EXPECT_EQ(pass.FileBytes().has_value(), std::string(row.name) == "Whole");
    }
}

}  // namespace
