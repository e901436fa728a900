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
    for (GrowableTable<double>* table : {&s.gPointX, &s.gPointY, &s.gPointZ}) {
        table->Grow(3);
        (*table)[3] = 7.5;
    }
    s.gPointCount = 3;
    s.gEndPointCount = 2;
    s.gEndPointLocation.Grow(2);
    s.gEndPointLocation[2] = 6;
    s.gEnteredElevation = 120.25;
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
    EXPECT_EQ(s.gPointX.Size(), 3u);
    EXPECT_EQ(s.gPointZ[3], 7.5);
    EXPECT_EQ(s.gEndPointLocation[2], 6);
    EXPECT_EQ(s.gSegmentPointCount[1], 3);
    EXPECT_EQ(s.gEnteredElevation, before.gEnteredElevation);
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
    for (const GrowableTable<double>* table : {&s.gPointX, &s.gPointY, &s.gPointZ}) {
        ASSERT_EQ(table->Size(), 1u);
        EXPECT_EQ((*table)[1], 0.0);
    }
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

}  // namespace
