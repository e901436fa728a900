// The capture steps without their pages, over the recording link platform: what each sends for
// every answer of the GIS, in order, and what it hands the page next.

#include "capture/corner_capture.h"
#include "capture/end_point_capture.h"
#include "capture/end_points.h"
#include "capture/segment_end_pick.h"
#include "capture/trace_capture.h"
#include "dataset/work_state.h"
#include "gislink/command_text.h"
#include "gislink/link.h"
#include "support/recording_link_platform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace capture_test {
namespace {

using capture::Next;
using geometry::MapPoint;
using gislink::PickType;
using testing::ElementsAre;
using testing::ElementsAreArray;

using Answer = std::variant<MapPoint, PickType>;  // a click, or the key that ended the pick
const Answer kEsc = PickType::Esc;
const Answer kEnter = PickType::Enter;
const Answer kTakeBack = PickType::TakeBack;

const std::string kPick = "PICK";  // one whole pick: its requests, the switch, release 0, the poll

// For a command without arguments. The template below also fits a lone name, but a plain function
// is preferred over a template when both match equally well.
std::string Executed(std::string_view name) { return "EXECUTE " + std::string(name); }
template <class... Args>
std::string Executed(std::string_view name, const Args&... args)
{
    return "EXECUTE " + gislink::CommandText(name, args...);
}
// An empty text stands for the prompt being cleared, which the tests expect as Prompt("").
std::string Prompt(std::string_view text) { return Executed("GISPROMPT ", text); }

// The link as the steps meet it: a GIS that answers each pick from a script and records what it
// was sent; the events the steps let run are counted.
class CaptureStepTest : public ::testing::Test {
protected:
    static constexpr gislink::WindowHandle kGis = 0x1234;

    void SetUp() override
    {
        // The link finds the GIS by this window class. Reply empties the same map to make the GIS
        // disappear in the middle of a run.
        platform.windowsByClass["AfxFrameOrView40"] = kGis;
        platform.replyFor = [this](const std::string& command) { return Reply(command); };
        gislink::GisLinkConnect(link, 0x0BEE);
        // Drops what connecting sent. Both lists are emptied together because Sent pairs them by
        // position.
        platform.messages.clear();
        platform.commands.clear();
    }

    // Replaces whatever is left of an earlier script, so a test can give new answers between two
    // calls of a step.
    void Script(std::vector<Answer> answers) { answers_.assign(answers.begin(), answers.end()); }
    // The GIS goes away once the answers given so far are used up.
    void GisGoesAfterTheScript() { goesAfterScript_ = true; }

    // What was sent since the last call, a pick folded into kPick.
    std::vector<std::string> Sent()
    {
        // Walks the messages with a second index into commands, which moves on only for EXECUTE
        // and REQUEST, the messages that carry a text. A request ending in _NumArg& opens a pick
        // and writes kPick; until the one ending in _TypeArg&, other commands and releases are
        // swallowed. So prompt, pick, RELEASE 1 comes out as three lines however many messages the
        // pick took.
        std::vector<std::string> lines;
        std::size_t command = 0;
        bool inPick = false;
        for (const testing_support::SentMessage& m : platform.messages) {
            const auto is = [&](std::string_view name) { return m.message == platform.MessageNumber(name); };
            if (is("WM_GISLINK_EXECUTE") || is("WM_GISLINK_REQUEST")) {
                const std::string& text = platform.commands.at(command++);
                if (text.ends_with("_NumArg&")) {
                    inPick = true;
                    lines.push_back(kPick);
                } else if (text.ends_with("_TypeArg&")) {
                    inPick = false;
                } else if (!inPick && !text.ends_with("_ArgPos$")) {
                    lines.push_back((is("WM_GISLINK_EXECUTE") ? "EXECUTE " : "REQUEST ") + text);
                }
            } else if (is("WM_GISLINK_TAKEOVER")) {
                lines.push_back("TAKEOVER");
            } else if (is("WM_GISLINK_RELEASE") && !inPick) {
                // A release inside a pick is part of kPick; one that stands outside, such as the
                // RELEASE 1 at the end of a run, is listed with its number.
                lines.push_back("RELEASE " + std::to_string(m.wParam));
            }
        }
        platform.messages.clear();
        platform.commands.clear();
        return lines;
    }

    capture::LetEventsRun Events()
    {
        // The returned function holds a pointer to this fixture, and its count grows over the
        // whole test unless the test resets it.
        return [this] { ++eventTurns; };
    }

    // Declared before link, which is built on it and must be destroyed first.
    testing_support::RecordingLinkPlatform platform;
    gislink::Link link{platform};
    dataset::WorkState state;
    int eventTurns = 0;

private:
    std::string Reply(const std::string& command)
    {
        // Plays the GIS side of one pick. _NumArg& is told that one argument has come, _TypeArg&
        // uses up the next scripted answer, and _ArgPos$ gives the position of the latest click.
        // Other requests get an empty reply.
        if (command.ends_with("_NumArg&"))
            return "1";
        if (command.ends_with("_ArgPos$"))
            return gislink::StrForm(clicked_.x) + "," + gislink::StrForm(clicked_.y) + "," + gislink::StrForm(clicked_.z);
        if (!command.ends_with("_TypeArg&"))
            return "";
        // With the script used up the GIS window vanishes in either case, so a step that asks too
        // often sees a lost link and does not wait for further answers. It is a test failure
        // unless GisGoesAfterTheScript was called.
        if (answers_.empty()) {
            if (!goesAfterScript_)
                ADD_FAILURE() << "a pick asked for more than the script holds";
            platform.windowsByClass.clear();
            return "0";
        }
        const Answer answer = answers_.front();
        answers_.pop_front();
        if (const auto* click = std::get_if<MapPoint>(&answer)) {
            // Kept for the _ArgPos$ request, which comes after the answer has left the queue.
            clicked_ = *click;
            return "3";
        }
        // A key is answered by the number of its PickType, a click by the 3 above.
        return std::to_string(static_cast<int>(std::get<PickType>(answer)));
    }

    std::deque<Answer> answers_;
    MapPoint clicked_;
    bool goesAfterScript_ = false;
};

const std::string kCornerPrompt = Prompt("図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞");

// Each table's rows name their case.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// All different, so that comparing the finished list also checks the order of the clicks.
constexpr MapPoint kCornerA{1, 2, 0}, kCornerB{3, 4, 0}, kCornerC{5, 6, 0}, kCornerD{7, 8.5, 0};

struct CornerRow {
    const char* name;
    std::vector<Answer> answers;
    // The GIS goes at the pick after the last answer, not at the last answer itself.
    bool gisGoes;
    Next next;
    bool complete;
};

class CornerStepTest : public CaptureStepTest, public testing::WithParamInterface<CornerRow> {};

TEST_P(CornerStepTest, CornersArePickedUntilTheFourthOrEscWithTheGisHeldOnce)
{
    const CornerRow& row = GetParam();
    Script(row.answers);
    if (row.gisGoes)
        GisGoesAfterTheScript();
    eventTurns = 0;
    capture::CornerCapture corners(link, Events());
    EXPECT_EQ(corners.Run(), row.next);
    EXPECT_EQ(corners.Complete(), row.complete);

    // A lost link is noticed during a pick that gets no answer, so that pick counts as well: one
    // click and then a lost GIS make 2 picks.
    const std::size_t picks = row.gisGoes ? row.answers.size() + 1 : row.answers.size();
    std::vector<std::string> expected{"TAKEOVER"};
    for (std::size_t i = 0; i < picks; ++i) {
        expected.push_back(kCornerPrompt);
        expected.push_back(kPick);
    }
    // Only a run that ends early is expected to clear the prompt. Esc at the third corner gives
    // TAKEOVER, three prompts with their picks, the empty prompt and RELEASE 1, nine lines in all;
    // four clicks give ten lines with no empty prompt.
    if (!row.complete)
        expected.push_back(Prompt(""));
    expected.push_back("RELEASE 1");
    EXPECT_THAT(Sent(), ElementsAreArray(expected));
    EXPECT_EQ(eventTurns, static_cast<int>(picks)) << "the events run once before each pick";
    if (row.complete) {
        EXPECT_THAT(corners.Corners(), ElementsAre(kCornerA, kCornerB, kCornerC, kCornerD));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CornerStepTest,
                         testing::Values(CornerRow{"FourClicks", {kCornerA, kCornerB, kCornerC, kCornerD}, false,
                                                   Next::Done, true},
                                         CornerRow{"EscAtTheThird", {kCornerA, kCornerB, kEsc}, false, Next::Done, false},
                                         CornerRow{"TheGisGoesAtTheSecond", {kCornerA}, true, Next::GisGone, false}),
                         RowName<CornerRow>);

const std::string kEndPointPrompt = Prompt("端点の位置をクリックして下さい．＜[Esc]キーで入力終了＞");

TEST_F(CaptureStepTest, AnEndPointClickIsHandedToThePageWithTheGisReleasedAndTakenOverAgainAfter)
{
    const MapPoint click{22916.25, 11543.5, 0};
    state.StartEndPointCapture();
    // Enter means nothing to this step, so Start simply prompts again and uses the first two
    // answers; Esc is left for Resume.
    Script({kEnter, click, kEsc});
    capture::EndPointCapture run(link, state, Events());

    EXPECT_EQ(run.Start(), Next::AskLocation);
    EXPECT_THAT(Sent(), ElementsAre("TAKEOVER", Executed("GISDELETE ", "EndPoints"), Executed("GISEMPTYLIST ", "EndPoints"),
                                    kEndPointPrompt, kPick, kEndPointPrompt, kPick, Prompt(""), "RELEASE 1"));
    EXPECT_EQ(run.Clicked(), click) << "the step holds the click for the page";
    EXPECT_EQ(eventTurns, 2);

    EXPECT_EQ(run.Resume(), Next::Done);
    EXPECT_THAT(Sent(), ElementsAre("TAKEOVER", kEndPointPrompt, kPick, Prompt(""), "RELEASE 1"));
    // The count runs on from the 2 above, so Resume added two turns for a single pick.
    EXPECT_EQ(eventTurns, 4) << "once after the page's window, once before the pick";
}

struct EndPointRefusalRow {
    const char* name;
    // Cast to the 8-bit counter of the state. The check against this int after Start would also
    // show a value that did not fit.
    int counted;
    Answer answer;
    Next next;
    // Tells the two refusals apart: at the limit the prompt is cleared and the GIS released, while
    // a take-back with nothing to remove sends nothing more and keeps the GIS held.
    std::vector<std::string> after;  // what follows the pick
};

class EndPointRefusalTest : public CaptureStepTest, public testing::WithParamInterface<EndPointRefusalRow> {};

TEST_P(EndPointRefusalTest, AnEndPointPastTheLimitOrATakeBackOfNothingGoesToThePage)
{
    const EndPointRefusalRow& row = GetParam();
    state.StartEndPointCapture();
    state.gEndPointCount = static_cast<std::uint8_t>(row.counted);
    // The first answer brings the refusal; the Esc is for Resume, which must still be able to end
    // the run normally.
    Script({row.answer, kEsc});
    capture::EndPointCapture run(link, state, Events());
    EXPECT_EQ(run.Start(), row.next);
    std::vector<std::string> expected{"TAKEOVER", Executed("GISDELETE ", "EndPoints"),
                                      Executed("GISEMPTYLIST ", "EndPoints"), kEndPointPrompt, kPick};
    expected.insert(expected.end(), row.after.begin(), row.after.end());
    EXPECT_THAT(Sent(), ElementsAreArray(expected));
    EXPECT_EQ(state.gEndPointCount, row.counted) << "nothing counted";
    EXPECT_EQ(run.Resume(), Next::Done);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EndPointRefusalTest,
    testing::Values(EndPointRefusalRow{"TheTwoHundredFiftySixthClick", capture::kMaxEndPoints, MapPoint{1, 1, 0},
                                       Next::RefuseAtLimit, {Prompt(""), "RELEASE 1"}},
                    EndPointRefusalRow{"TakeBackWithNone", 0, kTakeBack, Next::NothingToTakeBack, {}}),
    RowName<EndPointRefusalRow>);

const std::string kUpstreamPrompt = Prompt("上流側の端点を選択して下さい．＜[Esc]キーで中止＞");
const std::string kDownstreamPrompt = Prompt("下流側の端点を選択して下さい．[Esc]キーで中止");

class SegmentEndPickTest : public CaptureStepTest {
public:
    // Public because the table of SegmentEndEscTest names kFirst from outside the class. kNowhere
    // matches neither end point and so stands for a miss.
    static constexpr MapPoint kFirst{10, 20, 5}, kSecond{30, 40, 6}, kNowhere{1, 1, 0};

protected:
    void SetUp() override
    {
        CaptureStepTest::SetUp();
        // The end points are entries 1 and 2, which leaves 0 free to mean that no end point is
        // chosen.
        state.gPoints.Grow(3);
        state.gPoints[1] = kFirst;
        state.gPoints[2] = kSecond;
        state.gEndPointCount = 2;
    }
};

TEST_F(SegmentEndPickTest, EachEndIsPickedAgainUntilItNamesAnEndPoint)
{
    // The first miss stops at the upstream end. The second Resume takes kSecond as upstream,
    // number 2, and misses downstream; the third takes kFirst, number 1, and is done.
    Script({kNowhere, kSecond, kNowhere, kFirst});
    capture::SegmentEndPick pick(link, state, Events());
    pick.TakeOver();
    EXPECT_THAT(Sent(), ElementsAre("TAKEOVER"));

    EXPECT_EQ(pick.Resume(), Next::NotAnEndPoint);
    EXPECT_EQ(pick.Which(), capture::SegmentEnd::Upstream);
    // No TAKEOVER here, since the test took over itself. A miss releases the GIS, so the later
    // calls of Resume begin by taking it over again.
    EXPECT_THAT(Sent(), ElementsAre(kUpstreamPrompt, kPick, "RELEASE 1"));

    EXPECT_EQ(pick.Resume(), Next::NotAnEndPoint);
    EXPECT_EQ(pick.Which(), capture::SegmentEnd::Downstream);
    EXPECT_EQ(state.gUpstreamEndPoint, 2);
    EXPECT_THAT(Sent(), ElementsAre("TAKEOVER", kUpstreamPrompt, kPick, kDownstreamPrompt, kPick, Prompt(""), "RELEASE 1"));

    EXPECT_EQ(pick.Resume(), Next::Done);
    EXPECT_TRUE(pick.Complete());
    EXPECT_EQ(state.gDownstreamEndPoint, 1);
    // The upstream end is not asked for again: a miss downstream repeats the downstream pick
    // alone.
    EXPECT_THAT(Sent(), ElementsAre("TAKEOVER", kDownstreamPrompt, kPick, Prompt(""), "RELEASE 1"));
}

struct SegmentEndEscRow {
    const char* name;
    std::vector<Answer> answers;
    bool gisGoes;
    Next next;
    // One entry for each pick begun, including the one that ends in Esc or a lost link.
    std::vector<std::string> prompts;
};

class SegmentEndEscTest : public SegmentEndPickTest, public testing::WithParamInterface<SegmentEndEscRow> {};

TEST_P(SegmentEndEscTest, EscOrALostLinkAtEitherEndClearsThePromptAndReleases)
{
    const SegmentEndEscRow& row = GetParam();
    // Cleared so that the last check can tell a newly picked end from an old value.
    state.gUpstreamEndPoint = 0;
    Script(row.answers);
    if (row.gisGoes)
        GisGoesAfterTheScript();
    capture::SegmentEndPick pick(link, state, Events());
    pick.TakeOver();
    EXPECT_EQ(pick.Resume(), row.next);
    EXPECT_FALSE(pick.Complete());
    std::vector<std::string> expected{"TAKEOVER"};
    for (const std::string& prompt : row.prompts) {
        expected.push_back(prompt);
        expected.push_back(kPick);
    }
    expected.push_back(Prompt(""));
    expected.push_back("RELEASE 1");
    EXPECT_THAT(Sent(), ElementsAreArray(expected));
    // Two prompts mean that the upstream click on kFirst was accepted, which is end point 1; after
    // one prompt nothing was chosen and the 0 remains.
    EXPECT_EQ(state.gUpstreamEndPoint, row.prompts.size() == 2 ? 1 : 0) << "a picked upstream end stays";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SegmentEndEscTest,
    testing::Values(
        SegmentEndEscRow{"EscUpstream", {kEsc}, false, Next::Done, {kUpstreamPrompt}},
        SegmentEndEscRow{"EscDownstream", {SegmentEndPickTest::kFirst, kEsc}, false, Next::Done,
                         {kUpstreamPrompt, kDownstreamPrompt}},
        SegmentEndEscRow{"GoneDownstream", {SegmentEndPickTest::kFirst}, true, Next::GisGone,
                         {kUpstreamPrompt, kDownstreamPrompt}}),
    RowName<SegmentEndEscRow>);

const std::string kRecordPrompt = Prompt("座標を記録する点でクリックして下さい．＜[Esc]キーで終了＞");
const std::string kElevationPointPrompt = Prompt("標高値を入力する地点でクリックして下さい．＜[Esc]キーで中止＞");

// The commands expected for one leg from p to q, in the order they must be sent. The zeros are
// written as doubles so that they are formatted as coordinates are.
std::vector<std::string> Leg(const std::string& list, MapPoint p, MapPoint q)
{
    return {Executed("GISDESELECTALL"), Executed("GISMOVETO ", p.x, p.y, p.z), Executed("GISLINETO ", q.x, q.y, q.z),
            Executed("GISMOVETO ", 0.0, 0.0, 0.0), Executed("GISADDTOLIST ", list)};
}

class TraceStepTest : public SegmentEndPickTest {
protected:
    void SetUp() override
    {
        SegmentEndPickTest::SetUp();
        // The two end points fill entries 1 and 2, so the points of a trace are stored from entry
        // 3 on. It runs from end point 1 to end point 2, the same way as the segment.
        state.gPointCount = 2;
        state.gUpstreamEndPoint = 1;
        state.gDownstreamEndPoint = 2;
        state.gTraceFromEndPoint = 1;
        state.gTraceToEndPoint = 2;
    }

    static void Append(std::vector<std::string>& to, const std::vector<std::string>& lines)
    {
        to.insert(to.end(), lines.begin(), lines.end());
    }
};

TEST_F(TraceStepTest, ATraceWithAnElevationPointSendsItsLegsAndHandsThePageEachQuestion)
{
    const MapPoint p1{12, 22, 0}, p2{14, 24, 0};
    const std::string list = "RvrSgmntNo. 1";
    // One answer for each pick: p1 is an ordinary point, Enter raises the question about an
    // elevation point, p2 is that point, and Esc ends the trace at the downstream end.
    Script({p1, kEnter, p2, kEsc});
    capture::TraceCapture trace(link, state, Events());
    trace.TakeOver();

    EXPECT_EQ(trace.Start(), Next::ConfirmElevationPoint);
    // Start itself sends one GISDESELECTALL before the first prompt, besides the one that opens
    // each leg.
    std::vector<std::string> expected{"TAKEOVER", Executed("GISEMPTYLIST ", list), Executed("GISDESELECTALL"),
                                      kRecordPrompt, kPick};
    // An ordinary click is stored with kNoElevation in place of the z that came with it, and the
    // leg is drawn with that value.
    Append(expected, Leg(list, kFirst, {p1.x, p1.y, capture::kNoElevation}));
    Append(expected, {kRecordPrompt, kPick});
    EXPECT_THAT(Sent(), ElementsAreArray(expected));
    EXPECT_EQ(eventTurns, 2);

    trace.ElevationPointWanted();
    EXPECT_EQ(trace.Resume(), Next::AskElevation);
    expected = {kElevationPointPrompt, kPick};
    // The leg to p2 is drawn before the page has asked for the elevation, so it still ends at the
    // clicked z of 0; the next leg starts from p2 with 123.5.
    Append(expected, Leg(list, {p1.x, p1.y, capture::kNoElevation}, p2));
    EXPECT_THAT(Sent(), ElementsAreArray(expected));
    EXPECT_EQ(eventTurns, 2) << "no events run before the elevation point's pick";

    trace.ElevationEntered(123.5);
    EXPECT_EQ(trace.Resume(), Next::Done);
    expected = {kRecordPrompt, kPick};
    // Esc closes the trace by drawing a last leg to the end point kSecond.
    Append(expected, Leg(list, {p2.x, p2.y, 123.5}, kSecond));
    Append(expected, {Prompt(""), "RELEASE 1"});
    EXPECT_THAT(Sent(), ElementsAreArray(expected));
    // Four points for two clicks, because the end points at both ends are recorded too.
    EXPECT_EQ(trace.Traced().recorded, 4);
    EXPECT_EQ(state.gSegmentPointCount[1], 4);
    // Four entries from entry 3, that is 3 to 6, straight after the two end points.
    const auto points = state.gPoints.Run(3, 4);
    EXPECT_THAT(std::vector<MapPoint>(points.begin(), points.end()),
                ElementsAre(kFirst, MapPoint{p1.x, p1.y, capture::kNoElevation}, MapPoint{p2.x, p2.y, 123.5}, kSecond));
}

constexpr MapPoint kTracedPoint{12, 22, 0};

struct TraceRefusalRow {
    const char* name;
    std::vector<Answer> answers;  // up to the page's turn
    bool elevationPoint;          // the page answers Yes to the question
    std::int16_t pointCount;
    Next next;
};

class TraceRefusalTest : public TraceStepTest, public testing::WithParamInterface<TraceRefusalRow> {};

TEST_P(TraceRefusalTest, ARefusedOrDroppedPointLeavesTheTraceAsItWas)
{
    const TraceRefusalRow& row = GetParam();
    // In the rows without room, kMaxPointEntries - 2 leaves entries for the two ends of the trace
    // and none for a point between them.
    state.gPointCount = row.pointCount;
    state.gPoints.Grow(static_cast<std::size_t>(row.pointCount));
    Script(row.answers);
    capture::TraceCapture trace(link, state, Events());
    trace.TakeOver();
    Next next = trace.Start();
    // Enter has raised the question; answering Yes leads to a second pick, and it is that click
    // which must be refused.
    if (row.elevationPoint) {
        ASSERT_EQ(next, Next::ConfirmElevationPoint);
        trace.ElevationPointWanted();
        next = trace.Resume();
    }
    EXPECT_EQ(next, row.next);
    // The one point is the end point that the trace starts from.
    EXPECT_EQ(trace.Traced().recorded, 1);
    const std::vector<std::string> sent = Sent();
    // The single GISDESELECTALL is the one from Start; a leg would have added another.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Executed("GISDESELECTALL")), 1) << "no leg drawn";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RELEASE 1"), 0) << "the GIS stays held for the box";
    // The row's answers are used up, so a new script supplies the Esc that shows the trace can
    // still be finished after the refusal.
    Script({kEsc});
    EXPECT_EQ(trace.Resume(), Next::Done);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TraceRefusalTest,
    testing::Values(TraceRefusalRow{"TakeBackOfNothing", {kTakeBack}, false, 2, Next::NothingToTakeBack},
                    TraceRefusalRow{"ClickWithoutRoom", {kTracedPoint}, false, capture::kMaxPointEntries - 2,
                                    Next::RefuseAtLimit},
                    TraceRefusalRow{"ElevationPointWithoutRoom", {kEnter, kTracedPoint}, true,
                                    capture::kMaxPointEntries - 2, Next::RefuseAtLimit}),
    RowName<TraceRefusalRow>);

}  // namespace
}  // namespace capture_test
