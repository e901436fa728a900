// The rules of a pass's end point runs and traces as plain rows over the GIS in this process:
// its scripted user clicks, the page's part is played by answers given in order, and what the
// GIS holds and the point table keep is read back. The pages' own tests click the real buttons.

#include "capture/end_point_capture.h"
#include "capture/end_points.h"
#include "capture/segment_end_pick.h"
#include "capture/segments.h"
#include "capture/trace_capture.h"
#include "dataset/work_state.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"
#include "sis/engine/scripted_user.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace capture_test {
namespace {

using capture::Next;
using geometry::MapPoint;
using Input = sis::ScriptedUser::Input;
using Leg = std::pair<MapPoint, MapPoint>;

// A click carries no elevation, so the z of the given point is dropped.
Input On(const MapPoint& p) { return sis::ScriptedUser::Click{p.x, p.y}; }
const Input kEsc = sis::UserKey::Escape;
const Input kEnter = sis::UserKey::Enter;
const Input kBackSpace = sis::UserKey::TakeBack;

MapPoint WithZ(MapPoint p, double z) { return {p.x, p.y, z}; }
// A traced point without an entered elevation is stored with kNoElevation as its z, so expected
// points need that value instead of the clicked z of 0.
MapPoint Plain(MapPoint p) { return WithZ(p, capture::kNoElevation); }

class PassRulesTest : public ::testing::Test {
protected:
    PassRulesTest()
    {
        // Map units are degrees here: only a click right on a point item snaps to it.
        engine.Settings().snapDistance = 0.001;
        engine.SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        gis.UseScriptedUser(&user);
        gislink::GisLinkConnect(link, 0x0BEE);
        state.gCoordinateSystem = "座標系";
    }

    void Script(const std::vector<Input>& inputs)
    {
        for (const Input& input : inputs) {
            if (const auto* click = std::get_if<sis::ScriptedUser::Click>(&input))
                user.ClickAt(click->x, click->y);
            else if (const auto* traced = std::get_if<sis::ScriptedUser::Trace>(&input))
                user.TraceTo(traced->x, traced->y);
            else
                user.Press(std::get<sis::UserKey>(input));
        }
    }

    // The end points as a finished run leaves them: in the table, counted, drawn, in the dataset.
    void SeedEndPoints(const std::vector<MapPoint>& points)
    {
        state.StartEndPointCapture();
        state.gPoints.Grow(points.size() + 1);
        state.gEndPointLocation.Grow(points.size());
        const gislink::TakenOver held(link);
        for (std::size_t n = 1; n <= points.size(); ++n) {
            state.gPoints[n] = points[n - 1];
            capture::DrawEndPoint(link, points[n - 1].x, points[n - 1].y, points[n - 1].z);
        }
        state.gEndPointCount = static_cast<std::uint8_t>(points.size());
        state.gPointCount = static_cast<std::int16_t>(points.size());
    }

    // Returns the items that have exactly two vertices as start and end, in list order; others are
    // passed over.
    std::vector<Leg> LegsOf(const std::string& list) const
    {
        std::vector<Leg> legs;
        for (sis::ItemId id : engine.Map().List(list))
            if (const sis::Item* item = engine.Map().Find(id); item != nullptr && item->vertices.size() == 2)
                legs.emplace_back(item->vertices[0], item->vertices[1]);
        return legs;
    }
    // Takes only the first vertex, which for the point and the circle of an end point is its
    // position. One end point therefore yields two equal entries.
    std::vector<MapPoint> ItemsOf(const std::string& list) const
    {
        std::vector<MapPoint> at;
        for (sis::ItemId id : engine.Map().List(list))
            if (const sis::Item* item = engine.Map().Find(id))
                at.push_back(item->vertices.at(0));
        return at;
    }
    std::vector<MapPoint> Entries(std::size_t first, std::size_t count) const
    {
        const auto run = state.gPoints.Run(first, count);
        return {run.begin(), run.end()};
    }

    sis::Engine engine;
    sis::InProcessLinkPlatform gis{engine};
    gislink::Link link{gis};
    sis::ScriptedUser user;
    dataset::WorkState state;
    std::vector<std::string> log;
};

const MapPoint kA{135.5, 34.75, 0}, kB{135.6, 34.8, 0}, kC{135.7, 34.7, 0};

// The location dialog's part: a code and an elevation, or cancelled (nullopt).
using Location = std::optional<std::pair<int, double>>;

TEST_F(PassRulesTest, AnEndPointRunRecordsTakesBackAndRefusesAsItsRowsSay)
{
    const struct {
        const char* name;
        std::vector<Input> inputs;
        std::vector<Location> locations;  // one per location the run asks for
        std::vector<MapPoint> endPoints;  // counted, in number order, with their elevations
        std::vector<Next> turns;          // what the page was handed, Done left out
    } rows[] = {
        {"TwoClicks", {On(kA), On(kB), kEsc}, {{{5, 12.5}}, {{0, 3}}}, {WithZ(kA, 12.5), WithZ(kB, 3)},
         {Next::AskLocation, Next::AskLocation}},
        {"ACancelledLocationDropsTheClick", {On(kA), On(kB), kEsc}, {std::nullopt, {{1, 7}}}, {WithZ(kB, 7)},
         {Next::AskLocation, Next::AskLocation}},
        {"EnterIsIgnored", {kEnter, On(kC), kEnter, kEsc}, {{{2, 1}}}, {WithZ(kC, 1)}, {Next::AskLocation}},
        {"TakeBackOfTheOnlyOne", {On(kA), kBackSpace, kEsc}, {{{5, 1}}}, {}, {Next::AskLocation}},
        {"TakeBackOfTheLastOfThree", {On(kA), On(kB), On(kC), kBackSpace, kEsc}, {{{5, 1}}, {{0, 2}}, {{1, 3}}},
         {WithZ(kA, 1), WithZ(kB, 2)}, {Next::AskLocation, Next::AskLocation, Next::AskLocation}},
        {"TakeBackOfNothing", {kBackSpace, kEsc}, {}, {}, {Next::NothingToTakeBack}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.StartEndPointCapture();
        Script(row.inputs);
        std::deque<Location> locations(row.locations.begin(), row.locations.end());
        std::vector<Next> turns;
        capture::EndPointCapture run(link, state, {});
        for (Next next = run.Start(); next != Next::Done; next = run.Resume()) {
            ASSERT_NE(next, Next::GisGone);
            turns.push_back(next);
            if (next != Next::AskLocation)
                continue;
            ASSERT_FALSE(locations.empty());
            const Location location = locations.front();
            locations.pop_front();
            if (!location)
                continue;
            capture::MakeWorkOverlayForFirstEndPoint(link, state);
            capture::StoreEndPoint(link, state, run.Clicked(), location->second, location->first);
        }
        EXPECT_EQ(turns, row.turns);
        EXPECT_EQ(Entries(1, state.gEndPointCount), row.endPoints);
        // Each counted end point is drawn as its point and its circle, at its stored position.
        std::vector<MapPoint> items;
        for (const MapPoint& p : row.endPoints)
            items.insert(items.end(), {p, p});
        EXPECT_EQ(ItemsOf(std::string(capture::kEndPointList)), items);
        EXPECT_FALSE(user.HasInput());
    }
}

TEST_F(PassRulesTest, ASegmentsEndsAreTheEndPointsAtExactlyTheClickedPositions)
{
    // End point 3 stands exactly where end point 2 does.
    const MapPoint e1{135.5, 34.75, 12.3}, e2{135.6, 34.8, 5}, e4{135.7, 34.7, 30};
    const auto beside = [](MapPoint p) { return On({p.x + 0.01, p.y, 0}); };
    using capture::SegmentEnd;
    const struct {
        const char* name;
        std::vector<Input> picks;
        int upstream, downstream;  // 0: not picked
        std::vector<SegmentEnd> warnings;  // the end each NotAnEndPoint was for
    } rows[] = {
        {"OnTwoEndPoints", {On(e1), On(e4)}, 1, 4, {}},
        {"TwoAtOnePositionTheLowerNumberWins", {On(e2), On(e1)}, 2, 1, {}},
        {"BesideAnEndPointTheSameSideIsAskedAgain", {beside(e1), On(e1), beside(e4), On(e4)}, 1, 4,
         {SegmentEnd::Upstream, SegmentEnd::Downstream}},
        {"TheSameEndPointAtBothEnds", {On(e4), On(e4)}, 4, 4, {}},
        {"EscAtTheUpstreamPick", {kEsc}, 0, 0, {}},
        {"EscAtTheDownstreamPickKeepsTheUpstreamOne", {On(e4), kEsc}, 4, 0, {}},
    };
    SeedEndPoints({e1, e2, e2, e4});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.gUpstreamEndPoint = state.gDownstreamEndPoint = 0;
        Script(row.picks);
        std::vector<SegmentEnd> warnings;
        capture::SegmentEndPick pick(link, state, {});
        pick.TakeOver();
        Next next = pick.Resume();
        for (; next == Next::NotAnEndPoint; next = pick.Resume())
            warnings.push_back(pick.Which());
        EXPECT_EQ(next, Next::Done);
        EXPECT_EQ(pick.Complete(), row.downstream != 0);
        EXPECT_EQ(warnings, row.warnings);
        EXPECT_EQ(state.gUpstreamEndPoint, row.upstream);
        EXPECT_EQ(state.gDownstreamEndPoint, row.downstream);
        EXPECT_EQ(engine.Prompt(), "");
        EXPECT_FALSE(engine.TakenOverBy().has_value()) << "the GIS is the user's again";
        EXPECT_FALSE(user.HasInput());
    }
}

TEST_F(PassRulesTest, ATraceRecordsItsPointsInTracedOrderAndALegBetweenEachTwo)
{
    const MapPoint s{135.5, 34.75, 12.3}, f{135.6, 34.8, 5};
    const MapPoint p1{135.52, 34.76, 0}, p2{135.54, 34.77, 0}, p3{135.56, 34.78, 0};
    const MapPoint high = WithZ(p1, 123.4);
    const struct {
        const char* name;
        std::vector<Input> trace;
        std::deque<bool> elevationPoint;  // the answers to the question Enter asks
        std::deque<double> elevations;    // entered for each elevation point
        std::vector<MapPoint> points;
        std::vector<Leg> legs;
        std::vector<Next> turns;  // what the page was handed, Done left out
    } rows[] = {
        {"EscAtOnce", {kEsc}, {}, {}, {s, f}, {{s, f}}, {}},
        {"ThreeClicks", {On(p1), On(p2), On(p3), kEsc}, {}, {}, {s, Plain(p1), Plain(p2), Plain(p3), f},
         {{s, Plain(p1)}, {Plain(p1), Plain(p2)}, {Plain(p2), Plain(p3)}, {Plain(p3), f}}, {}},
        {"TakeBackAtTwoThenNothingLeftToTakeBack", {On(p1), kBackSpace, kBackSpace, kEsc}, {}, {}, {s, f}, {{s, f}},
         {Next::NothingToTakeBack}},
        {"TakeBackAtFour", {On(p1), On(p2), On(p3), kBackSpace, kEsc}, {}, {}, {s, Plain(p1), Plain(p2), f},
         {{s, Plain(p1)}, {Plain(p1), Plain(p2)}, {Plain(p2), f}}, {}},
        // The leg to an elevation point is drawn at the clicked z; the next one starts at the elevation.
        {"ElevationPoint", {kEnter, On(p1), kEsc}, {true}, {123.4}, {s, high, f}, {{s, p1}, {high, f}},
         {Next::ConfirmElevationPoint, Next::AskElevation}},
        // Legs drawn again take the z held in the table.
        {"TakeBackRedrawsWithTheEnteredElevation", {kEnter, On(p1), On(p2), kBackSpace, kEsc}, {true}, {123.4},
         {s, high, f}, {{s, high}, {high, f}}, {Next::ConfirmElevationPoint, Next::AskElevation}},
        // The first take-back draws the elevation point's leg again; the second deletes the leg after it.
        {"TwoTakeBacksAfterAnElevationPoint", {kEnter, On(p1), On(p2), On(p3), kBackSpace, kBackSpace, kEsc}, {true},
         {123.4}, {s, high, f}, {{s, high}, {high, f}}, {Next::ConfirmElevationPoint, Next::AskElevation}},
        {"EnterThenNo", {kEnter, kEsc}, {false}, {}, {s, f}, {{s, f}}, {Next::ConfirmElevationPoint}},
        {"EnterYesThenEscAtTheElevationPoint", {kEnter, kEsc, kEsc}, {true}, {}, {s, f}, {{s, f}},
         {Next::ConfirmElevationPoint}},
    };
    SeedEndPoints({s, f});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.gUpstreamEndPoint = 1;
        state.gDownstreamEndPoint = 2;
        capture::ChooseTraceDirection(state, 0);
        Script(row.trace);
        std::deque<bool> answers = row.elevationPoint;
        std::deque<double> elevations = row.elevations;
        std::vector<Next> turns;
        capture::TraceCapture trace(link, state, {});
        trace.TakeOver();
        for (Next next = trace.Start(); next != Next::Done; next = trace.Resume()) {
            ASSERT_NE(next, Next::GisGone);
            turns.push_back(next);
            if (next == Next::ConfirmElevationPoint && !answers.empty()) {
                if (answers.front())
                    trace.ElevationPointWanted();
                answers.pop_front();
            } else if (next == Next::AskElevation && !elevations.empty()) {
                trace.ElevationEntered(elevations.front());
                elevations.pop_front();
            }
        }
        EXPECT_EQ(turns, row.turns);
        EXPECT_EQ(Entries(3, static_cast<std::size_t>(trace.Traced().recorded)), row.points);
        EXPECT_EQ(LegsOf(capture::SegmentListName(1)), row.legs);
        EXPECT_EQ(state.gSegmentCount, 0) << "a trace keeps nothing";
        EXPECT_FALSE(user.HasInput());
    }
}

}  // namespace
}  // namespace capture_test

namespace capture_test {
namespace {

// A course as straight as the line between its ends, a point every 0.01 units.
sis::Course StraightCourse(const MapPoint& from, const MapPoint& to)
{
    const int parts = std::max(1, static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / 0.01)));
    sis::Course course;
    for (int k = 0; k <= parts; ++k)
        course.points.push_back({from.x + (to.x - from.x) * k / parts, from.y + (to.y - from.y) * k / parts, 0});
    return course;
}

// The points between the ends, as the GIS reports clicks there (to the millimetre), without
// elevation.
std::vector<MapPoint> Between(const MapPoint& from, const MapPoint& to)
{
    const auto mm = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
    std::vector<MapPoint> points = StraightCourse(from, to).points;
    std::vector<MapPoint> between;
    for (std::size_t k = 1; k + 1 < points.size(); ++k)
        between.push_back({mm(points[k].x), mm(points[k].y), capture::kNoElevation});
    return between;
}

std::vector<MapPoint> Joined(std::initializer_list<std::vector<MapPoint>> parts)
{
    std::vector<MapPoint> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Input Traced(const MapPoint& p) { return sis::ScriptedUser::Trace{p.x, p.y}; }

TEST_F(PassRulesTest, ATracedRunAnswersTheTracesPicksAndBackspaceAndEscAndTheLimitStopIt)
{
    const MapPoint s{135.5, 34.75, 12.3}, f{135.6, 34.8, 5};
    const MapPoint p1{135.52, 34.76, 0}, p2{135.53, 34.765, 0}, p3{135.54, 34.77, 0};
    engine.SetCourseFinder(StraightCourse);
    const std::vector<MapPoint> toP3 = Between(s, p3);
    const struct {
        const char* name;
        std::vector<Input> trace;
        std::vector<MapPoint> points;
        int escAtPick = 0;  // Esc pressed while the wizard lets events run before this pick
        int room = 0;       // clicks the point table still takes (0: plenty)
        std::vector<Next> turns;
    } rows[] = {
        {"ARunFromTheStartingEndPoint", {Traced(p3), kEsc}, Joined({{s}, toP3, {Plain(p3), f}})},
        // The mark is the finishing end point: Esc closes the segment there, once.
        {"ARunOntoAnEndPointMarkStopsShortOfIt", {On(p1), Traced(f), kEsc}, Joined({{s, Plain(p1)}, Between(p1, f), {f}})},
        {"BackspaceRightAfterARunTakesItAllBack", {On(p1), Traced(p3), kBackSpace, kEsc}, {s, Plain(p1), f}},
        {"ASecondBackspaceTakesOnePoint", {On(p1), Traced(p3), kBackSpace, kBackSpace, kEsc}, {s, f}},
        {"BackspaceAfterAClickTakesOnlyIt", {Traced(p2), On(p3), kBackSpace, kEsc}, Joined({{s}, Between(s, p2), {Plain(p2), f}})},
        {"EscMidRunDropsTheRest", {Traced(p3), kEsc}, {s, toP3[0], toP3[1], f}, 3},
        {"ThePointLimitDropsTheRest", {Traced(p3), kEsc}, {s, toP3[0], toP3[1], toP3[2], f}, 0, 3, {Next::RefuseAtLimit}},
        {"BackspaceAfterTheLimitTakesBackWhatWasKept", {Traced(p3), kBackSpace, kEsc}, {s, f}, 0, 3, {Next::RefuseAtLimit}},
    };
    SeedEndPoints({s, f});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.gPointCount = static_cast<std::int16_t>(row.room ? capture::kMaxPointEntries - 2 - row.room : 2);
        // The segment's ends picked as the trace page picks them: the run starts at one of them.
        Script({On(s), On(f)});
        capture::SegmentEndPick ends(link, state, {});
        ends.TakeOver();
        ASSERT_EQ(ends.Resume(), Next::Done);
        capture::ChooseTraceDirection(state, 0);
        Script(row.trace);
        int picks = 0;
        capture::TraceCapture trace(link, state, [&] {
            if (++picks == row.escAtPick)
                engine.Key(sis::UserKey::Escape);
        });
        trace.TakeOver();
        std::vector<Next> turns;
        for (Next next = trace.Start(); next != Next::Done; next = trace.Resume()) {
            ASSERT_NE(next, Next::GisGone);
            turns.push_back(next);
        }
        EXPECT_EQ(turns, row.turns);
        EXPECT_EQ(Entries(static_cast<std::size_t>(state.gPointCount) + 1, static_cast<std::size_t>(trace.Traced().recorded)),
                  row.points);
        EXPECT_EQ(LegsOf(capture::SegmentListName(1)).size(), row.points.size() - 1);
        EXPECT_TRUE(engine.Queue().Empty());
        EXPECT_FALSE(user.HasInput());
    }
}

}  // namespace
}  // namespace capture_test
