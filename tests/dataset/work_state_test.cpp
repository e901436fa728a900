/*
 * Pins down which members of the pass state its two resets clear and which they leave, and how the
 * tables it holds grow, shrink and refuse bad indexes. The state tests begin from AfterAPass,
 * whose non-starting values make a cleared member tell apart from a kept one. ResetForPass zeroes
 * counts and flags but leaves table contents, while StartEndPointCapture replaces the end point
 * tables and leaves the pass's other counts. The table tests then work on GrowableTable directly,
 * where entries are numbered from 1.
 */
#include "dataset/work_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using dataset::GrowableTable;
using dataset::WorkState;

// A state as a finished pass leaves it, every member away from its starting value.
WorkState AfterAPass()
{
    WorkState s;
    s.gAreaColumn = 12;
    s.gAreaRow = 5;
    s.gCoordinateSystemIndex = 83;
    s.gCoordinateSystem = "横ﾒﾙｶﾄﾙ";
    s.gCornersDone = true;
    // Growing comes before the assignment, since indexing past the table's size throws; Grow(3)
    // makes entries 1 to 3 valid.
    s.gPoints.Grow(3);
    s.gPoints[3] = {7.5, -2, 30};
    s.gPointCount = 3;
    s.gEndPointCount = 2;
    s.gEndPointLocation.Grow(2);
    s.gEndPointLocation[2] = 6;
    s.gWorkOverlay = true;
    s.gUpstreamEndPoint = 1;
    s.gDownstreamEndPoint = 2;
    s.gTraceFromEndPoint = 2;
    s.gTraceToEndPoint = 1;
    s.gSegmentCount = 1;
    s.gSegmentPointCount.Grow(1);
    s.gSegmentPointCount[1] = 3;
    return s;
}

TEST(WorkState, ResetForPassClearsWhatAPassStartsFrom)
{
    WorkState s = AfterAPass();
    s.ResetForPass();
    EXPECT_EQ(s.gAreaColumn, 0);
    EXPECT_EQ(s.gAreaRow, 0);
    // This index goes back to -1, unlike the area numbers and counts, which go back to 0.
    EXPECT_EQ(s.gCoordinateSystemIndex, -1);
    EXPECT_FALSE(s.gCornersDone);
    EXPECT_EQ(s.gPointCount, 0);
    EXPECT_FALSE(s.gWorkOverlay);
    EXPECT_EQ(s.gSegmentCount, 0);
    EXPECT_EQ(s.gEndPointCount, 0);
}

TEST(WorkState, ResetForPassLeavesWhatEachStepReplaces)
{
    const WorkState before = AfterAPass();
    WorkState s = before;
    s.ResetForPass();
    EXPECT_EQ(s.gCoordinateSystem, before.gCoordinateSystem);
    // The table keeps its three entries although gPointCount is now 0, so after this reset the
    // count, not the table's size, tells how many points the pass has.
    EXPECT_EQ(s.gPoints.Size(), 3u);
    EXPECT_EQ(s.gPoints[3], (geometry::MapPoint{7.5, -2, 30}));
    EXPECT_EQ(s.gEndPointLocation[2], 6);
    EXPECT_EQ(s.gSegmentPointCount[1], 3);
    EXPECT_EQ(s.gUpstreamEndPoint, before.gUpstreamEndPoint);
    EXPECT_EQ(s.gDownstreamEndPoint, before.gDownstreamEndPoint);
    EXPECT_EQ(s.gTraceFromEndPoint, before.gTraceFromEndPoint);
    EXPECT_EQ(s.gTraceToEndPoint, before.gTraceToEndPoint);
}

TEST(WorkState, EndPointCaptureStartsThePointTableAfresh)
{
    const WorkState before = AfterAPass();
    WorkState s = before;
    s.StartEndPointCapture();
    EXPECT_EQ(s.gEndPointCount, 0);
    // The table drops from three entries to one, yet gPointCount stays 3 below, so until a later
    // step changes that count it must not be used as an index here.
    ASSERT_EQ(s.gPoints.Size(), 1u);
    EXPECT_EQ(s.gPoints[1], geometry::MapPoint{});
    ASSERT_EQ(s.gEndPointLocation.Size(), 1u);
    EXPECT_EQ(s.gEndPointLocation[1], 0);
    // The segment side and the counts of the pass are the later steps' to change.
    EXPECT_EQ(s.gPointCount, before.gPointCount);
    EXPECT_EQ(s.gSegmentCount, before.gSegmentCount);
    EXPECT_TRUE(s.gWorkOverlay);
}

TEST(GrowableTable, GrowKeepsEntriesAndClearsNewOnes)
{
    GrowableTable<double> table;
    table.Grow(2);
    table[1] = 1.5;
    table[2] = 2.5;
    table.Grow(4);
    EXPECT_EQ(table[1], 1.5);
    EXPECT_EQ(table[2], 2.5);
    EXPECT_EQ(table[4], 0.0);
    // Grow sets the size outright, so a smaller number shortens the table: 4 entries become 1, and
    // growing to 2 gives entry 2 back as 0.0, not 2.5.
    table.Grow(1);
    table.Grow(2);
    EXPECT_EQ(table[1], 1.5);
    EXPECT_EQ(table[2], 0.0) << "an entry that was cut off comes back cleared";
    table.Empty();
    EXPECT_EQ(table.Size(), 0u);
}

TEST(GrowableTable, IndexesOnlyFromOneToSize)
{
    GrowableTable<int> table;
    table.Grow(3);
    for (const std::size_t n : {std::size_t{0}, std::size_t{4}})
        EXPECT_THROW(table[n], std::out_of_range) << "entry " << n;
    EXPECT_NO_THROW(table[3]);
}

TEST(GrowableTable, ARunIsItsEntriesInOrderAndNoneReachesPastTheEnd)
{
    GrowableTable<int> table;
    table.Grow(4);
    // Entry n holds 10n, so a run's values show which entries it took.
    for (std::size_t n = 1; n <= 4; ++n)
        table[n] = static_cast<int>(10 * n);
    // A run's last entry is first + count - 1: {2, 2} ends at 3 and fits, while {3, 3} would end
    // at 5 in a table of 4 and throws. A count of zero gives an empty run, which is why throwing
    // needs its own flag.
    const struct {
        std::size_t first, count;
        std::vector<int> entries;  // empty with throws
        bool throws;
    } rows[] = {
        {1, 4, {10, 20, 30, 40}, false},
        {2, 2, {20, 30}, false},
        {4, 1, {40}, false},
        {3, 0, {}, false},
        {3, 3, {}, true},
        {0, 1, {}, true},
        {5, 1, {}, true},
    };
    for (const auto& row : rows) {
        if (row.throws) {
            EXPECT_THROW(table.Run(row.first, row.count), std::out_of_range) << row.first << "+" << row.count;
            continue;
        }
        const auto run = table.Run(row.first, row.count);
        EXPECT_EQ(std::vector<int>(run.begin(), run.end()), row.entries) << row.first << "+" << row.count;
    }
}

}  // namespace
