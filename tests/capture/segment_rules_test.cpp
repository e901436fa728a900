// The rules of segments that need no window: which end point a position names, and the signs
// of a segment's end point numbers.

#include "capture/segments.h"
#include "dataset/work_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace capture_test {
namespace {

using geometry::MapPoint;

// Checks how a clicked position is matched to an end point and how the ends of a traced segment
// get their signed numbers, working directly on a WorkState with no window or GIS. WithEndPoints
// fills the point table from entry 1 and sets the count that bounds the search. The sign cases set
// the two picked end points, and ChooseTraceDirection has to run before SignedEndPointNumbers is
// read.
dataset::WorkState WithEndPoints(const std::vector<MapPoint>& endPoints, std::size_t tableSize = 0)
{
    dataset::WorkState state;
    state.gPoints.Grow(std::max(tableSize, endPoints.size() + 1));
    // End point n stands in entry n, so numbers start at 1 and the vector's index is one behind.
    for (std::size_t n = 1; n <= endPoints.size(); ++n)
        state.gPoints[n] = endPoints[n - 1];
    state.gEndPointCount = static_cast<std::uint8_t>(endPoints.size());
    return state;
}

TEST(EndPointIdentification, NamesTheFirstEndPointAtExactlyThatPosition)
{
    // The comparison is exact: std::nextafter moves a coordinate by the smallest step a double
    // has, so a match with any tolerance would fail those rows.
    const double x = 135.5, y = 34.75, z = 12.3;
    const struct {
        const char* name;
        std::vector<MapPoint> endPoints;
        MapPoint click;
        std::optional<int> found;
    } rows[] = {
        {"TheOnlyEndPoint", {{x, y, z}}, {x, y, z}, 1},
        {"AmongOthers", {{1, 2, 3}, {x, y, z}, {4, 5, 6}}, {x, y, z}, 2},
        {"TwoAtOnePositionTheLowerNumberWins", {{1, 2, 3}, {x, y, z}, {x, y, z}}, {x, y, z}, 2},
        {"NextDoubleInXIsNoMatch", {{x, y, z}}, {std::nextafter(x, 200.0), y, z}, std::nullopt},
        {"NextDoubleInYIsNoMatch", {{x, y, z}}, {x, std::nextafter(y, 0.0), z}, std::nullopt},
        {"ClickedZInPlaceOfTheElevationIsNoMatch", {{x, y, z}}, {x, y, 0}, std::nullopt},
        {"NoEndPoints", {}, {0, 0, 0}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const dataset::WorkState state = WithEndPoints(row.endPoints);
        EXPECT_EQ(capture::IdentifyEndPoint(state, row.click), row.found);
    }
}

TEST(EndPointIdentification, OnlyCountedEndPointsAreCandidates)
{
    // A taken-back end point stays in the table behind the count.
    dataset::WorkState state = WithEndPoints({{1, 1, 1}, {2, 2, 2}});
    state.gEndPointCount = 1;
    EXPECT_EQ(capture::IdentifyEndPoint(state, {2, 2, 2}), std::nullopt);
    // The traced points behind the end points are no candidates either.
    state.gEndPointCount = 2;
    state.gPoints.Grow(4);
    // With two end points counted, entry 3 is the first one behind them; the search has to stop at
    // the count, not at the end of the table.
    state.gPoints[3] = {7, 7, 7};
    EXPECT_EQ(capture::IdentifyEndPoint(state, {7, 7, 7}), std::nullopt);
}

TEST(SegmentEnds, TheUpstreamEndPointIsPositiveTheDownstreamOneNegative)
{
    // The position follows the order of tracing and the sign follows the role. Upstream 12 and
    // downstream 5 traced with direction 1 start at 5, which gives -5 first and 12 last. With end
    // point 4 at both ends the result is 4, -4 for either direction.
    const struct {
        const char* name;
        int upstream, downstream, direction;
        int first, last;
    } rows[] = {
        {"TracedDownstream", 3, 8, 0, 3, -8},
        {"TracedUpstream", 12, 5, 1, -5, 12},
        {"SameEndPointBothEndsDownstream", 4, 4, 0, 4, -4},
        {"SameEndPointBothEndsUpstream", 4, 4, 1, 4, -4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dataset::WorkState state;
        state.gUpstreamEndPoint = static_cast<std::uint8_t>(row.upstream);
        state.gDownstreamEndPoint = static_cast<std::uint8_t>(row.downstream);
        capture::ChooseTraceDirection(state, row.direction);
        const capture::SegmentEnds ends = capture::SignedEndPointNumbers(state);
        EXPECT_EQ(ends.first, row.first);
        EXPECT_EQ(ends.last, row.last);
    }
}

}  // namespace
}  // namespace capture_test
