// A saved sheet opened again over the GIS in this process: its map positions asked of the GIS,
// drawn where a click on an end point's mark names that end point, saved unchanged as read, an
// end point moved by a click.

#include "capture/pass_drawing.h"
#include "capture/segments.h"
#include "capture/sheet_opening.h"
#include "dataset/dataset_reader.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "gislink/argument_pick.h"
#include "gislink/taken_over.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"
#include "sis/engine/scripted_user.h"
#include "support/dataset_samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace capture_test {
namespace {

// The link talks to an engine in this process, and the scripted user supplies the clicks it asks
// for. The order of the members matters: the engine comes before the platform, the platform before
// the link and the state before the pass, since each is handed to the next one's constructor.
class SheetOpening : public ::testing::Test {
protected:
    SheetOpening()
    {
        gis.UseScriptedUser(&user);
        gislink::GisLinkConnect(link, 0x0BEE);
        const dataset::ReadResult read = dataset::ReadDataset(bytes);
        sheet = read.sheet.value();
    }

    // The end point a click near (x, y) names, as the segment page identifies it.
    std::optional<int> Named(double x, double y)
    {
        // The click is queued before the position is asked for, because the pick is answered from
        // the script.
        user.ClickAt(x, y);
        // The GIS is held only for this scope, so each call gives it back on return and the next
        // step can take it over again.
        const gislink::TakenOver held(link);
        const gislink::Pick pick = gislink::GisGetPosition(link);
        return capture::IdentifyEndPoint(state, pick.at);
    }

    sis::Engine engine;
    sis::InProcessLinkPlatform gis{engine};
    gislink::Link link{gis};
    sis::ScriptedUser user;
    dataset::WorkState state;
    dataset::PassModel pass{state};
    const std::string bytes = testing_support::SampleSheetPassBytes();
    dataset::Sheet sheet;
};

// An opened sheet must survive the way to map positions and back: the bytes are compared exactly,
// the positions through a conversion in the opposite direction.
TEST_F(SheetOpening, TheSheetIsDrawnWhereItsEndPointsAreNamedByAClickAndSavesAsRead)
{
    ASSERT_EQ(capture::OpenSheet(link, pass, sheet), std::nullopt);
    capture::DrawPassWork(link, state);

    EXPECT_EQ(pass.FileBytes(), bytes);
    EXPECT_EQ(state.gCoordinateSystemIndex, 8) << "19座標系 I, after A to H";
    EXPECT_EQ(engine.Map().List("EndPoints").size(), 2 * sheet.endPoints.size());
    // A segment is drawn as one line between each two neighbouring points, so five points make
    // four items. List names count from 1 while the vector counts from 0.
    for (std::size_t k = 0; k < sheet.segments.size(); ++k)
        EXPECT_EQ(engine.Map().List(capture::SegmentListName(static_cast<int>(k + 1))).size(),
                  sheet.segments[k].points.size() - 1);
    for (int n = 1; n <= state.gEndPointCount; ++n) {
        const geometry::MapPoint& at = state.gPoints[static_cast<std::size_t>(n)];
        // The click is a quarter unit off in both directions and must still name the end point, as
        // a user rarely hits a mark exactly.
        EXPECT_EQ(Named(at.x + 0.25, at.y - 0.25), n) << "end point " << n;
        const capture::Conversion back = capture::ToGeographic(link, at, state.gCoordinateSystem);
        ASSERT_FALSE(back.failure);
        // Latitude and longitude pass through two conversions and get a tolerance. The height is
        // expected back exactly.
        EXPECT_NEAR(back.positions[0].latitude, sheet.endPoints[n - 1].position.latitude, 1e-9);
        EXPECT_NEAR(back.positions[0].longitude, sheet.endPoints[n - 1].position.longitude, 1e-9);
        EXPECT_EQ(back.positions[0].height, sheet.endPoints[n - 1].position.height);
    }
}

TEST_F(SheetOpening, AMovedEndPointTakesItsSegmentEndsAlongAndKeepsItsElevation)
{
    ASSERT_EQ(capture::OpenSheet(link, pass, sheet), std::nullopt);
    capture::DrawPassWork(link, state);
    // This is a copy, not a reference, because the move overwrites entry 3 of the table.
    const geometry::MapPoint old = state.gPoints[3];

    // The target carries height 0 on purpose. The expected point below has the old z, so a move
    // that took over the click's height would fail.
    ASSERT_EQ(capture::MoveEndPointTo(link, pass, 3, {old.x + 40, old.y - 30, 0}), std::nullopt);
    // The redraw has to come before the picks below, as it removes the mark at the old position.
    capture::RedrawPassWork(link, state);

    const geometry::MapPoint moved{old.x + 40, old.y - 30, old.z};
    EXPECT_EQ(state.gPoints[3], moved);
    const capture::Conversion converted = capture::ToGeographic(link, moved, state.gCoordinateSystem);
    // End point numbers start at 1, so number 3 is at index 2 here but at index 3 in the point
    // table.
    const dataset::Position& now = pass.Parts().endPoints[2].position;
    EXPECT_EQ(now, converted.positions.at(0));
    // The count keeps the loop from passing without comparing anything. Numbers are compared
    // without their sign, so 3 and -3 both refer to end point 3.
    int ends = 0;
    for (const dataset::Segment& segment : pass.Parts().segments)
        for (const dataset::SegmentPoint& point : segment.points)
            if (std::abs(point.endPointNumber) == 3) {
                EXPECT_EQ(point.position, now);
                ++ends;
            }
    EXPECT_GT(ends, 0) << "the sample's end point 3 ends a segment";
    EXPECT_EQ(Named(moved.x, moved.y), 3);
    EXPECT_EQ(Named(old.x, old.y), std::nullopt) << "the old mark went with the old overlay";
    EXPECT_EQ(engine.Map().List("EndPoints").size(), 2 * sheet.endPoints.size());
}

TEST_F(SheetOpening, ASystemTheGisDoesNotKnowOrAGisGoneLeavesThePassAsItWas)
{
    // Only a copy gets the bad name, since the untouched sheet is needed for the second half. UTM
    // zones end at 60, so no system answers to 61.
    dataset::Sheet unknown = sheet;
    unknown.coordinateSystem = "UTM 61";
    EXPECT_EQ(capture::OpenSheet(link, pass, unknown), capture::ConversionFailure::NotConverted);
    EXPECT_FALSE(pass.HasLines());
    EXPECT_EQ(state.gEndPointCount, 0);

    // The good sheet is used here, so the stopped GIS is the only reason left for the failure, and
    // it must be told apart from a position that was not converted.
    gis.SetGisRunning(false);
    EXPECT_EQ(capture::OpenSheet(link, pass, sheet), capture::ConversionFailure::GisGone);
    EXPECT_FALSE(pass.HasLines());
}

}  // namespace
}  // namespace capture_test
