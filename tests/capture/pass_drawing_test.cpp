// A pass's work drawn again whole sends what the pages sent while it was made.

#include "capture/segments.h"
#include "support/wizard_drawing.h"

#include <gmock/gmock.h>

namespace capture_test {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::WizardCommands;
using testing_support::WizardDrawing;

// The three elevations differ, one of them negative, so an end point's z that was lost or swapped
// would show in the compared commands.
const geometry::MapPoint kA{135.5, 34.75, 12.3};
const geometry::MapPoint kB{135.6, 34.8, 5};
const geometry::MapPoint kC{135.7, 34.85, -3.25};
const geometry::MapPoint kP1{135.52, 34.76, 0};
const geometry::MapPoint kP2{135.54, 34.77, 0};
const geometry::MapPoint kP3{135.66, 34.83, 0};

// Three end points, two kept segments (the second traced from its downstream end), one discarded.
void MakePass(WizardDrawing& run)
{
    for (const geometry::MapPoint& p : {kA, kB, kC})
        run.AddEndPoint(p);
    run.EndEndPoints();
    run.BeginSegment(1, 2);
    run.ClickPoint(kP1);
    run.ClickPoint(kP2);
    run.FinishSegment();
    run.KeepSegment();
    run.BeginSegment(3, 2);
    run.ClickPoint(kP3);
    run.FinishSegment();
    run.KeepSegment();
}

TEST(PassDrawing, AWholePassIsDrawnAgainWithTheCommandsThePagesSentForIt)
{
    WizardDrawing run;
    MakePass(run);
    // Taken before the discarded segment below, so it holds the commands of the end points and the
    // two kept segments alone.
    const WizardCommands made = run.Commands();
    run.BeginSegment(1, 3);
    run.ClickPoint(kP3);
    run.FinishSegment();
    run.DiscardSegment();
    // Empties the record, so that what is compared below comes from the redraw alone.
    run.ClearRecord();

    run.RedrawPass();

    // Without this, two empty lists would compare equal and the test would pass with nothing
    // drawn.
    ASSERT_THAT(made, testing::Not(IsEmpty()));
    EXPECT_THAT(run.Commands(), ElementsAreArray(made));
    EXPECT_TRUE(run.State().gWorkOverlay);
}

TEST(PassDrawing, TakenBackInputsAreNotDrawnAndAnElevationPointsLegsCarryItsElevation)
{
    WizardDrawing run;
    run.AddEndPoint(kA);
    run.AddEndPoint(kB);
    run.AddEndPoint(kC);
    run.TakeBackEndPoint();
    run.EndEndPoints();
    run.BeginSegment(1, 2);
    run.ClickPoint(kP1);
    // The elevation point's x and y come from kP2 and its z from the entered 123.4.
    run.ElevationPoint(kP2, 123.4);
    run.ClickPoint(kP3);
    run.TakeBackPoint();
    run.FinishSegment();
    run.KeepSegment();
    run.ClearRecord();

    run.RedrawPass();

    // A plain click carries kNoElevation in its legs, not the 0 that stands in kP1.
    const geometry::MapPoint p1{kP1.x, kP1.y, capture::kNoElevation};
    const geometry::MapPoint p2{kP2.x, kP2.y, 123.4};
    // The same pass's start without the taken-back end point, then its legs as kept.
    WizardDrawing start;
    start.AddEndPoint(kA);
    start.AddEndPoint(kB);
    start.EndEndPoints();
    start.BeginSegment(1, 2);
    // The expected commands are composed, not recorded: while tracing, the leg to an elevation
    // point is drawn at the clicked z, whereas the redraw gives it the entered one.
    WizardCommands expected = start.Commands();
    // Three legs for two kept points: kA to p1, p1 to p2 and p2 to kB. Both legs that touch p2
    // carry 123.4, and kP3 appears in none.
    for (const auto& [from, to] : {std::pair{kA, p1}, std::pair{p1, p2}, std::pair{p2, kB}})
        for (const std::string& c : testing_support::LegCommands(1, from, to))
            expected.push_back(c);
    EXPECT_THAT(run.Commands(), ElementsAreArray(expected));
}

TEST(PassDrawing, APassWithoutEndPointsDrawsNothing)
{
    WizardDrawing run;
    run.RedrawPass();
    EXPECT_THAT(run.Commands(), IsEmpty());
    EXPECT_FALSE(run.State().gWorkOverlay);
}

}  // namespace
}  // namespace capture_test
