// The argument pick: the poll answers non-zero until the user clicks or presses a key, then 0,
// and "_TypeArg&" and "_ArgPos$" tell what the user did.

#include "engine_fixture.h"
#include "support/wizard_drawing.h"

#include <gmock/gmock.h>

#include <optional>
#include <variant>
#include <vector>

namespace sis_test {
namespace {

using sis::UserKey;

// Plays both sides of a pick: the client that starts and polls it, and the user who answers with a
// click or a key. A pick is begun by a switch command, takes input only after a release with 0,
// and once answered keeps its answer. Beside the result, the tests follow what observers hear and
// what the log says about the same steps.
struct ClickAt {
    double x, y;
};
using UserInput = std::variant<ClickAt, UserKey>;

// hasPosition tells whether the position text should be filled, which among these inputs only a
// click does.
struct OutcomeCase {
    const char* name;
    UserInput input;
    gislink::PickType type;
    bool hasPosition;
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class SisPickOutcome : public EngineTest, public testing::WithParamInterface<OutcomeCase> {
protected:
    // get_if gives null when the input is a key, so std::get in the other branch cannot throw.
    void Give(const UserInput& input)
    {
        if (const auto* click = std::get_if<ClickAt>(&input))
            engine.Click(click->x, click->y);
        else
            engine.Key(std::get<UserKey>(input));
    }
};

TEST_P(SisPickOutcome, PollWaitsUntilTheUserAnswersThenReportsIt)
{
    const OutcomeCase& c = GetParam();
    const auto number = static_cast<std::int16_t>(StartPick());

    EXPECT_TRUE(engine.PickWaiting());
    // False means still waiting, the reverse of the non-zero answer the client sees. Asked twice,
    // because polling must not itself finish the pick.
    EXPECT_FALSE(engine.PollArgument(number));
    EXPECT_FALSE(engine.PollArgument(number));
    Give(c.input);
    EXPECT_FALSE(engine.PickWaiting());
    EXPECT_TRUE(engine.PollArgument(number));
    EXPECT_TRUE(engine.PollArgument(number)) << "stays answered";

    EXPECT_EQ(gislink::NumericValue(TypeArg()), static_cast<double>(c.type));
    EXPECT_EQ(ArgPos().empty(), !c.hasPosition);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SisPickOutcome,
                         testing::Values(OutcomeCase{"Esc", UserKey::Escape, gislink::PickType::Esc, false},
                                         OutcomeCase{"Enter", UserKey::Enter, gislink::PickType::Enter, false},
                                         OutcomeCase{"TakeBack", UserKey::TakeBack, gislink::PickType::TakeBack, false},
                                         OutcomeCase{"Click", ClickAt{12.5, -7.25}, gislink::PickType::Click, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SisPick : public EngineTest {};

TEST_F(SisPick, EveryPickCarriesANewHigherNumber)
{
    // Reads the number by an ordinary request, as the client does.
    const auto numArg = [&] {
        return gislink::NumericValue(Request(CommandText("GISGETINT& ", std::int16_t{2}, std::int32_t{0}, "_NumArg&")));
    };
    const auto first = StartPick();
    engine.Click(0, 0);
    EXPECT_EQ(numArg(), numArg()) << "reading it starts no pick";
    EXPECT_GT(StartPick(), first);
}

TEST_F(SisPick, OnlyAPickHandedToTheUserTakesInput)
{
    Execute(CommandText("GISSWITCHCOMMAND ", "AComGetArg"));
    // The switch command has set up the pick, but without a release the click is refused and the
    // poll stays unfinished.
    EXPECT_FALSE(engine.Click(1, 2)) << "taken over: the user cannot answer yet";
    EXPECT_FALSE(engine.PollArgument(1));

    engine.Release(0);
    EXPECT_TRUE(engine.Click(1, 2));
    EXPECT_FALSE(engine.Key(UserKey::Escape)) << "already answered";
    // Still the click's type: the refused Escape has not overwritten the answer.
    EXPECT_EQ(gislink::NumericValue(TypeArg()), 3);
}

TEST_F(SisPick, ReleaseWithOneWithdrawsThePick)
{
    Execute(CommandText("GISSWITCHCOMMAND ", "AComGetArg"));
    // A release with 0 would have opened this pick to the user; with 1 nothing is left to answer.
    engine.Release(1);
    EXPECT_FALSE(engine.PickWaiting());
    EXPECT_FALSE(engine.Click(1, 2));
}

TEST_F(SisPick, PollWithoutAPickEndsAtOnceAndIsLogged)
{
    // Reported as finished, so that a client looping on the poll gets out instead of waiting for
    // good.
    EXPECT_TRUE(engine.PollArgument(7));
    EXPECT_THAT(log, testing::ElementsAre(testing::HasSubstr("GETARG 7")));
}

TEST_F(SisPick, OtherSwitchCommandsStartNoPick)
{
    Execute(CommandText("GISSWITCHCOMMAND ", "AComSelect"));
    engine.Release(0);
    EXPECT_FALSE(engine.PickWaiting());
    EXPECT_THAT(log, testing::ElementsAre(testing::HasSubstr("AComSelect")));
}

// What a map window and a transport hear while the client runs one pick.
class Recorder : public sis::EngineObserver {
public:
    void PromptChanged(std::string_view text) override { events.push_back("prompt " + std::string(text)); }
    void PickStarted() override { events.emplace_back("pick started"); }
    void PickEnded() override { events.emplace_back("pick ended"); }
    void TakenOver(sis::WindowHandle window) override { events.push_back("taken over by " + std::to_string(window)); }
    void Released(std::uint32_t flag) override { events.push_back("released " + std::to_string(flag)); }
    void UserInput() override { events.emplace_back("user input"); }
    // All calls go into one list, so their order across the different kinds can be checked.
    std::vector<std::string> events;
};

TEST_F(SisPick, ObserversHearThePickFromPromptToAnswer)
{
    Recorder recorder;
    engine.AddObserver(recorder);
    engine.TakeOver(5);
    Execute(CommandText("GISPROMPT ", "click"));
    StartPick();
    engine.Key(UserKey::Enter);
    engine.Release(1);
    // The click that follows must not appear in the list.
    engine.RemoveObserver(recorder);
    engine.Click(1, 1);

    // StartPick accounts for both "pick started" and "released 0", and the key for "pick ended"
    // followed by "user input".
    EXPECT_THAT(recorder.events, testing::ElementsAre("taken over by 5", "prompt click", "pick started", "released 0",
                                                      "pick ended", "user input", "released 1"));
}

// The log shows what each answered pick returned, so that a run can be followed from it.
TEST_F(SisPick, EachAnsweredPickIsLoggedWithWhatItReturns)
{
    // Draws an end point at 100.25, 200.5, 7, which the first click below has to find.
    ExecuteAll(testing_support::EndPointMarkCommands({100.25, 200.5, 7.0}));
    const auto pickThen = [&](auto answer) {
        StartPick();
        // Cleared after the start and before the answer, so only the lines caused by the answer
        // are returned.
        log.clear();
        answer();
        return log;
    };
    // The click is 0.25 off in x and in y, yet the pick returns the end point's own coordinates,
    // its height included.
    EXPECT_THAT(pickThen([&] { engine.Click(100.5, 200.75); }),
                testing::ElementsAre("pick answered by a click at 100.25 200.5 7 (snapped to a point)"));
    // Nothing is near, so the click's own place is logged with 1000.1234 shortened to 1000.123 and
    // a height of 0.
    EXPECT_THAT(pickThen([&] { engine.Click(1000.1234, -2500.5); }),
                testing::ElementsAre("pick answered by a click at 1000.123 -2500.5 0 (not snapped)"));
    EXPECT_THAT(pickThen([&] { engine.Key(UserKey::Escape); }), testing::ElementsAre("pick answered by Esc"));
    log.clear();
    engine.Click(1, 2);
    EXPECT_TRUE(log.empty()) << "a click that answers no pick returns nothing";
}


}  // namespace
}  // namespace sis_test

namespace sis_test {
namespace {

// A frame a little turned, as a scan shows the neat line, and an end point mark at its lower-left
// corner's side.
const sis::SheetFrame kFrame{{{{0, 0, 0}, {1000, 10, 0}, {990, 810, 0}, {-10, 800, 0}}}};

TEST_F(SisPick, AClickNearTheFrameLandsOnItsCornerOrLineAndAMarkWinsOverBoth)
{
    engine.Settings().snapDistance = 5;
    engine.SetFrame(kFrame);
    Execute(CommandText("GISCREATEPOINT ", 500.25, 5.0, 7.5, "By Overlay", 0, 5));
    const struct {
        const char* name;
        double x, y;
        std::string position;
        int corner;  // in the trail, 0 for none
    } rows[] = {
        {"NearACorner", 993, 806, "990,810,0", 3},
        {"NearALine", 300, 7, "300.04,3,0", 0},
        {"BeyondTheSnappingDistance", 300, 10, "300,10,0", 0},
        {"AMarkBeforeTheFrame", 502, 4, "500.25,5,7.5", 0},
        {"PastACornerNotOnAnyLine", 1008, -6, "1008,-6,0", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartPick();
        engine.Click(row.x, row.y);
        EXPECT_EQ(ArgPos(), row.position);
        EXPECT_EQ(engine.Trail().CornersClicked()[2], row.corner == 3);
        StartPick();
        engine.Key(UserKey::TakeBack);
    }
}

// The sheet's corners as the user clicked them, numbered in the order given: the clicks before
// the client made its working overlay, four to a series.
TEST_F(SisPick, TheCornersClickedAreKeptInOrderUntilTheWorkingOverlay)
{
    const auto corners = [this] {
        std::vector<double> xs;
        for (const sis::MapPoint& at : engine.Corners().Corners())
            xs.push_back(at.x);
        return xs;
    };
    const auto click = [this](double x) {
        StartPick();
        engine.Click(x, 0);
    };
    click(1);
    click(2);
    EXPECT_EQ(corners(), (std::vector<double>{1, 2}));
    StartPick();
    engine.Key(UserKey::Escape);
    click(3);
    EXPECT_EQ(corners(), (std::vector<double>{3})) << "after Esc the corners are clicked anew";
    click(4);
    click(5);
    click(6);
    click(7);
    EXPECT_EQ(corners(), (std::vector<double>{7})) << "after four, the corners are clicked anew";
    click(8);
    click(9);
    click(10);
    // The end points: the working overlay is made; their clicks are no corners.
    Execute(CommandText("GISCREATEINTERNALOVERLAY ", "", std::int16_t{0}));
    click(11);
    EXPECT_EQ(corners(), (std::vector<double>{7, 8, 9, 10}));
    // The next pass removes the overlay.
    Execute(CommandText("GISREMOVEOVERLAY ", std::int16_t{0}));
    EXPECT_TRUE(corners().empty());
}

// A course finder that knows no river: the straight line, in four legs.
sis::Course StraightInFourLegs(const sis::MapPoint& from, const sis::MapPoint& to)
{
    sis::Course course;
    for (int k = 0; k <= 4; ++k)
        course.points.push_back({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4, 0});
    return course;
}

TEST_F(SisPick, AWithdrawnPickDropsARunsPointsNotYetGiven)
{
    engine.SetCourseFinder(StraightInFourLegs);
    StartPick();
    engine.Click(0, 0);
    StartPick();
    EXPECT_EQ(engine.TraceClick(40, 0).points, 1u) << "no leg was drawn to the last point: an ordinary click";
    EXPECT_EQ(ArgPos(), "40,0,0");
    StartPick();
    engine.Click(0, 0);
    // The client draws a leg to the point: it is tracing, and a click traces.
    Execute(CommandText("GISMOVETO ", -10.0, 0.0, 0.0));
    Execute(CommandText("GISLINETO ", 0.0, 0.0, 0.0));
    StartPick();
    EXPECT_EQ(engine.TraceClick(40, 0).points, 4u);
    EXPECT_EQ(ArgPos(), "10,0,0");
    EXPECT_EQ(engine.Queue().Size(), 3u);
    // The client draws the point's leg, so the point was taken, then withdraws its next pick.
    Execute(CommandText("GISMOVETO ", 0.0, 0.0, 0.0));
    Execute(CommandText("GISLINETO ", 10.0, 0.0, 0.0));
    Execute(CommandText("GISSWITCHCOMMAND ", "AComGetArg"));
    EXPECT_EQ(engine.Queue().Size(), 3u);
    engine.Release(1);
    EXPECT_TRUE(engine.Queue().Empty());
    StartPick();
    EXPECT_TRUE(engine.PickWaiting()) << "the next pick waits for the user";
}

// A short segment traced in one click onto its far end point's mark: the course runs from the
// other end (the first answer is on the way, not at the mark).
TEST_F(SisPick, AClickOntoOneOfTheSegmentsEndsTracesFromTheOther)
{
    engine.SetCourseFinder(StraightInFourLegs);
    Execute(CommandText("GISCREATEPOINT ", 0.0, 0.0, 5.0, "By Overlay", 0, 5));
    Execute(CommandText("GISCREATEPOINT ", 100.0, 0.0, 3.0, "By Overlay", 0, 5));
    StartPick();
    engine.Click(0.2, 0.1);
    StartPick();
    engine.Click(99.8, 0.1);
    StartPick();
    EXPECT_EQ(engine.TraceClick(99.9, 0.2).points, 3u) << "three points short of the mark";
    EXPECT_EQ(ArgPos(), "24.975,0.05,0");

    // The rest of the run dropped; the client's first leg left from end point (0, 0). Taken back
    // to the ends, a click nearer the other end still traces from (0, 0).
    engine.Key(UserKey::Escape);
    Execute(CommandText("GISMOVETO ", 0.0, 0.0, 0.0));
    Execute(CommandText("GISLINETO ", 24.975, 0.05, 0.0));
    StartPick();
    engine.Key(UserKey::TakeBack);
    StartPick();
    EXPECT_EQ(engine.TraceClick(80, 0).points, 4u);
    EXPECT_EQ(ArgPos(), "20,0,0");
}

}  // namespace
}  // namespace sis_test

namespace sis_test {
namespace {

// Where a traced click's course starts: only while the client traces a segment.
TEST(AnswerTrail, ACourseStartsAtTheLastPointOfASegmentBeingTracedOnly)
{
    using Answer = sis::AnswerTrail::Answer;
    const Answer u{{0, 0, 5}, true}, d{{100, 0, 3}, true}, p{{30, 10, 0}};
    // LegFromU: the client's leg drawn from end point u to the newest point.
    enum Step { ClickU, ClickD, ClickP, Leg, LegFromU, Back, Esc, Enter };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::optional<sis::MapPoint> start;  // for a click at (90, 5)
        std::optional<sis::MapPoint> landsOn = std::nullopt;  // the mark that click snaps to
    } rows[] = {
        {"NothingAnswered", {}, std::nullopt},
        {"AClickTheClientDrewNothingTo", {ClickP}, std::nullopt},
        {"AClickWithItsLeg", {ClickP, Leg}, p.at},
        {"TheSegmentsTwoEndsTheNearerOne", {ClickP, ClickU, ClickD}, d.at},
        // A short segment traced in one click onto its far end: from the other end, not from itself.
        {"TheSegmentsTwoEndsAClickOnOneStartsAtTheOther", {ClickU, ClickD}, u.at, d.at},
        {"OneEndAfterAnotherPoint", {ClickP, Leg, ClickU}, std::nullopt},
        {"TakenBackToTheEnds", {ClickU, ClickD, ClickP, Leg, Back}, d.at},
        // The first leg told which end the client's trace starts from, though the other is nearer.
        {"TakenBackToTheEndsItsFirstLegLeftFrom", {ClickU, ClickD, ClickP, LegFromU, Back}, u.at},
        {"TheNextSegmentsEndsForgetTheLastStart", {ClickU, ClickD, ClickP, LegFromU, Esc, ClickU, ClickD}, d.at},
        {"AfterEsc", {ClickU, ClickD, ClickP, Leg, Esc}, std::nullopt},
        // Enter: the elevation point comes next, the user's own click; then the trace goes on.
        {"AfterEnter", {ClickU, ClickD, ClickP, Leg, Enter}, std::nullopt},
        {"AfterTheElevationPoint", {ClickU, ClickD, ClickP, Leg, Enter, ClickP, Leg}, p.at},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sis::AnswerTrail trail;
        for (const Step step : row.steps) {
            switch (step) {
            case ClickU: trail.Clicked(u); break;
            case ClickD: trail.Clicked(d); break;
            case ClickP: trail.Clicked(p); break;
            case Leg: trail.LegDrawn(); break;
            case LegFromU: trail.LegDrawn(u.at); break;
            case Back: trail.TookBack(); break;
            case Esc: trail.Ended(); break;
            case Enter: trail.Entered(); break;
            }
        }
        EXPECT_EQ(trail.StartFor(90, 5, row.landsOn), row.start);
    }
}

}  // namespace
}  // namespace sis_test
