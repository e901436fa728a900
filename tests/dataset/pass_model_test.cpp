// The pass as data: what each page's operation does to the lines and the counts, and what a view
// of the lines hears.

#include "dataset/pass_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using dataset::LineList;
using Lines = std::vector<std::string>;
using ::testing::ElementsAre;

// A copy of one change report, with the list and the index, from 0, of its first changed line. The
// defaulted comparison is what lets ElementsAre match whole reports.
struct Heard {
    LineList list;
    std::size_t from;
    bool operator==(const Heard&) const = default;
};

class PassModelTest : public ::testing::Test {
protected:
    PassModelTest()
    {
        // The listener writes into this fixture through the captured pointer. It is set in the
        // constructor's body, when every member, the vector included, already exists.
        pass.SetListener([this](const dataset::LinesChanged& c) { heard.push_back({c.list, c.from}); });
    }

    // Must stay declared before the model, which is built on it. The two share this one state:
    // tests set counts here directly and read back what the model did to them.
    dataset::WorkState state;
    dataset::PassModel pass{state};
    std::vector<Heard> heard;
};

TEST_F(PassModelTest, ConfirmingTheSheetEmptiesTheSegmentsAndTheirCountsButNotTheEndPoints)
{
    // The point count falls back to the end points' share, and only if they were counted in: 25
    // points with 4 end points become 4, but 0 points with 4 end points stay 0.
    const struct {
        const char* name;
        std::int16_t points;
        std::uint8_t endPoints, segments;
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
        pass.SetLines(LineList::Data, {"a segment line", "another"});
        pass.SetLines(LineList::EndPoints, {"an end point line"});
        // Drops whatever the set-up calls reported, so that only SetSheet's own reports are
        // compared.
        heard.clear();

        pass.SetSheet(12, 5);

        EXPECT_TRUE(pass.Lines(LineList::Data).empty());
        EXPECT_EQ(pass.Lines(LineList::EndPoints), Lines{"an end point line"});
        EXPECT_EQ(state.gSegmentCount, 0);
        EXPECT_EQ(state.gPointCount, row.pointsAfter);
        EXPECT_EQ(state.gEndPointCount, row.endPoints);
        EXPECT_EQ(state.gAreaColumn, 12);
        EXPECT_EQ(state.gAreaRow, 5);
        // Exactly one report: the end point list is untouched, so its view must hear nothing.
        EXPECT_THAT(heard, ElementsAre(Heard{LineList::Data, 0}));
    }
}

TEST_F(PassModelTest, EndPointLinesStandOnlyForTwoOrMoreEndPointsWithALineEach)
{
    // Both conditions are needed: 1 end point with 1 line fails for being fewer than two, and 3
    // with 2 lines fails for the missing line.
    const struct {
        std::uint8_t endPoints;
        std::size_t lines;
        bool stand;
    } rows[] = {{0, 0, false}, {1, 0, false}, {1, 1, false}, {2, 0, false}, {2, 2, true}, {3, 2, false}, {3, 3, true}};
    for (const auto& row : rows) {
        state.gEndPointCount = row.endPoints;
        pass.SetLines(LineList::EndPoints, Lines(row.lines, "a line"));
        // An 8-bit count would be streamed as a character, hence the conversion to int.
        EXPECT_EQ(pass.EndPointLinesStand(), row.stand) << int{row.endPoints} << " end points, " << row.lines << " lines";
    }
}

TEST_F(PassModelTest, AnEndPointRunStartsWithoutLinesAndItsLinesCountItsPointsIn)
{
    pass.SetLines(LineList::EndPoints, {"of the run before"});
    state.gPointCount = 40;
    pass.StartEndPoints();
    EXPECT_TRUE(pass.Lines(LineList::EndPoints).empty());
    EXPECT_EQ(state.gEndPointCount, 0);
    EXPECT_EQ(state.gPoints.Size(), 1u);
    EXPECT_EQ(state.gPointCount, 40) << "a run that ends short leaves the count as it was";

    // Stands in for the page, which has counted two end points by the time it hands over their
    // lines. The 40 left from before is then replaced by 2, not added to.
    state.gEndPointCount = 2;
    pass.SetEndPointLines({"one", "two"});
    EXPECT_EQ(pass.Lines(LineList::EndPoints), (Lines{"one", "two"}));
    EXPECT_EQ(state.gPointCount, 2);
}

TEST_F(PassModelTest, AKeptSegmentIsAppendedAndCountedAndAViewHearsOnlyTheNewLines)
{
    state.gPointCount = 4;  // four end points
    // Entries are numbered from 1, so growing to 2 gives one for each segment kept below. Their
    // values, 3 and 2, agree with the numbers of lines passed in.
    state.gSegmentPointCount.Grow(2);
    state.gSegmentPointCount[1] = 3;
    state.gSegmentPointCount[2] = 2;

    pass.KeepSegment({"1a", "1b", "1c"});
    pass.KeepSegment({"2a", "2b"});

    EXPECT_EQ(pass.Lines(LineList::Data), (Lines{"1a", "1b", "1c", "2a", "2b"}));
    EXPECT_EQ(state.gSegmentCount, 2);
    EXPECT_EQ(state.gPointCount, 4 + 3 + 2);
    // The second report starts at 3, the index of "2a", so a view can leave the first three lines
    // as they are.
    EXPECT_THAT(heard, ElementsAre(Heard{LineList::Data, 0}, Heard{LineList::Data, 3}));
}

TEST_F(PassModelTest, ClearDataEmptiesEveryListAndLeavesTheCounts)
{
    pass.ReplaceCorners({"c1", "c2", "c3", "c4"});
    state.gEndPointCount = 2;
    pass.SetEndPointLines({"e1", "e2"});
    EXPECT_TRUE(pass.HasLines());
    // The set-up has filled only the corners and the end points; the data list is still empty at
    // this point.
    heard.clear();

    pass.ClearLines();

    EXPECT_FALSE(pass.HasLines());
    EXPECT_EQ(state.gEndPointCount, 2);
    EXPECT_EQ(state.gPointCount, 2);
    // ElementsAre also fixes the order. Each list is reported once, even the data list, which had
    // nothing to clear.
    EXPECT_THAT(heard, ElementsAre(Heard{LineList::Corners, 0}, Heard{LineList::EndPoints, 0}, Heard{LineList::Data, 0}));
}

TEST_F(PassModelTest, TheContentIsWhatTheFileHolds)
{
    state.gCoordinateSystem = "19座標系 I";
    state.gAreaColumn = 3;
    state.gAreaRow = 17;
    state.gEndPointCount = 2;
    state.gSegmentCount = 1;
    pass.ReplaceCorners({"c1", "c2", "c3", "c4"});
    pass.SetLines(LineList::EndPoints, {"e1", "e2"});
    pass.SetLines(LineList::Data, {"d1", "d2"});

    const dataset::DatasetContent content = pass.Content();

    EXPECT_EQ(content.coordinateSystem, "19座標系 I");
    EXPECT_EQ(content.areaColumn, 3);
    EXPECT_EQ(content.areaRow, 17);
    EXPECT_EQ(content.endPointCount, 2);
    EXPECT_EQ(content.segmentCount, 1);
    EXPECT_EQ(content.corners, (Lines{"c1", "c2", "c3", "c4"}));
    EXPECT_EQ(content.endPoints, (Lines{"e1", "e2"}));
    EXPECT_EQ(content.data, (Lines{"d1", "d2"}));
    // Data lines are not matched one to one with the segment count: two lines go with a count of 1
    // here, whereas the two end point lines match their count of 2.
    EXPECT_TRUE(dataset::CountsMatchLines(content));
}

}  // namespace
