// The command sequences the wizard sends, and what each leaves in the lists and on the map. The
// wizard's sequences come from its own capture steps (support/wizard_drawing.h); the few texts
// written out here try rules of the GIS's that the wizard relies on without sending them so.

#include "engine_fixture.h"
#include "support/wizard_drawing.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace sis_test {
namespace {

using sis::Item;
using sis::ItemKind;
using sis::MapPoint;
using testing_support::EndPointMarkCommands;
using testing_support::LegCommands;
using testing_support::WizardDrawing;

using Commands = std::vector<std::string>;

// The left side is taken by value and extended, so neither operand changes and a chain of + runs
// from left to right, each piece meeting the state the earlier ones left.
Commands operator+(Commands a, const Commands& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kEndPoints = "EndPoints";
// The checks look lists up by name, so the number is spelled by StrForm to give the same name as
// the one the wizard's commands carry; another spelling would name another list.
const std::string kSegment1 = "RvrSgmntNo." + gislink::StrForm(std::int16_t{1});
const std::string kSegment2 = "RvrSgmntNo." + gislink::StrForm(std::int16_t{2});

Commands EndPointMark(MapPoint p) { return EndPointMarkCommands(p); }
Commands Leg(int segment, MapPoint p, MapPoint q) { return LegCommands(segment, p, q); }

// What the wizard sends over a pass that goes as `steps` say.
Commands Wizard(const std::function<void(WizardDrawing&)>& steps)
{
    // Each call starts a fresh wizard, so two calls joined with + stand for two separate passes
    // run on one engine.
    WizardDrawing wizard;
    steps(wizard);
    return wizard.Commands();
}

// GISDELETEITEM carries no argument: it deletes the item that GISOPENLIST has just opened at the
// zero-based position, so the two must stay together and in this order.
Commands OpenAndDelete(const std::string& list, std::int32_t position)
{
    return {CommandText("GISOPENLIST ", list, position), CommandText("GISDELETEITEM")};
}
// The items must be deleted while the list still holds them. Emptying first would leave GISDELETE
// nothing to find, and the items would stay on the map.
Commands DeleteAndEmpty(const std::string& list)
{
    return {CommandText("GISDELETE ", list), CommandText("GISEMPTYLIST ", list)};
}
// Works on the item drawn last, so it must directly follow the drawing it is meant for. The item
// stays on the lists it is already on.
Commands AddToList(const std::string& list) { return {CommandText("GISADDTOLIST ", list)}; }
Commands Empty(const std::string& list) { return {CommandText("GISEMPTYLIST ", list)}; }

// An item as the test expects it.
struct Drawn {
    ItemKind kind;
    std::vector<MapPoint> vertices;
    // Points and lines are written without a radius and so expect 0; circles set their own.
    double radius = 0;
    // Compares doubles exactly, without a tolerance: a coordinate must come through its command
    // text unchanged.
    bool operator==(const Drawn&) const = default;
};
// Lets a failed comparison print its items readably; the radius is shown for circles, where it
// carries meaning.
std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    out << d.kind;
    for (const MapPoint& p : d.vertices)
        out << ' ' << p;
    return d.kind == ItemKind::Circle ? out << " r " << d.radius : out;
}
// Leaves the item's id behind, so an item drawn again under a new id still equals the one
// expected.
Drawn Of(const Item& item) { return {item.kind, item.vertices, item.radius}; }
Drawn Point(MapPoint p) { return {ItemKind::Point, {p}}; }
// 100 is the radius expected of the circle in an end point's mark.
Drawn Circle(MapPoint p) { return {ItemKind::Circle, {p}, 100}; }
Drawn Line(std::vector<MapPoint> vertices) { return {ItemKind::Line, std::move(vertices)}; }

// End points keep their elevation, unlike traced clicks: the leg from A to P1 is expected to run
// from 12.3 to -99.
const MapPoint A{1000.5, 2000.25, 12.3};
const MapPoint B{-350.125, 4100, 0};
const MapPoint C{777.75, -1200.5, 8};
// Traced clicks: the wizard keeps them without elevation.
const MapPoint P1{10, 20, -99};
const MapPoint P2{15.5, 27.25, -99};
const MapPoint P3{21, 30.125, -99};
const MapPoint P4{30, 31, -99};

// Two end points stored and standing, a segment begun from the first to the second.
void TracingFromAToB(WizardDrawing& w)
{
    w.AddEndPoint(A);
    w.AddEndPoint(B);
    w.EndEndPoints();
    // End points are numbered from 1 in order of adding, so this leaves A and heads for B. The
    // first click then draws a leg from A, and finishing draws the last leg from the latest click
    // to B.
    w.BeginSegment(1, 2);
}

struct SequenceCase {
    const char* name;
    // A function rather than a finished vector, so the commands are built when the test runs.
    std::function<Commands()> commands;
    // Just the lists named here are checked; a case may leave out those it has nothing to say
    // about.
    std::map<std::string, std::vector<Drawn>> lists;
    std::vector<Drawn> map;  // every item, in order of creation
    // Counted over the whole sequence. Drawing adds none; taking back an end point or a leg, or
    // discarding a segment, is expected to add one.
    int redraws = 0;
};
// GoogleTest finds this by its name and signature and prints the case's name instead of the
// contents of the struct.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class SisCommandSequence : public EngineTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(SisCommandSequence, LeavesTheListsAndTheMapAsTheWizardRelies)
{
    const SequenceCase& c = GetParam();
    const Commands commands = c.commands();
    // Without this, a case that expects empty lists, an empty map and no redraws would pass even
    // if no command had been built.
    ASSERT_THAT(commands, testing::Not(testing::IsEmpty()));
    // ExecuteAll drops the result of each command, so a command that fails has to show in the
    // lists, the map, the redraw count or the log checked below.
    ExecuteAll(commands);

    for (const auto& [name, expected] : c.lists) {
        std::vector<Drawn> listed;
        // Find's result is used without a check. This relies on a deleted item leaving every list,
        // so that a list never holds the id of an item that is gone.
        for (const sis::ItemId id : engine.Map().List(name))
            listed.push_back(Of(*engine.Map().Find(id)));
        EXPECT_EQ(listed, expected) << "list \"" << name << "\"";
    }
    std::vector<Drawn> onMap;
    for (const Item* item : engine.Map().Items())
        onMap.push_back(Of(*item));
    // Comparing the whole map, not just the listed items, also catches strays that were drawn but
    // never put on a list, or taken off a list without being deleted.
    EXPECT_EQ(onMap, c.map);
    EXPECT_EQ(engine.RedrawCount(), c.redraws);
    EXPECT_THAT(log, testing::IsEmpty());
}

// Each mark is a point followed by its circle, and the marks follow the order of adding. Both the
// list and the map are compared in this order.
const std::vector<Drawn> kMarksOfAAndB{Point(A), Circle(A), Point(B), Circle(B)};

INSTANTIATE_TEST_SUITE_P(
    Wizard, SisCommandSequence,
    testing::Values(
        SequenceCase{"EndPointMarkIsAPointThenACircle", [] { return Wizard([](auto& w) { w.AddEndPoint(A); }); },
                     {{kEndPoints, {Point(A), Circle(A)}}},
                     {Point(A), Circle(A)}},
        SequenceCase{"EndPointMarksStandInOrderOfAdding",
                     [] { return Wizard([](auto& w) { w.AddEndPoint(A); w.AddEndPoint(B); }); },
                     {{kEndPoints, kMarksOfAAndB}}, kMarksOfAAndB},
        SequenceCase{"ARunStartedAgainTakesTheEarlierMarksOff",
                     [] {
                         return Wizard([](auto& w) {
                             // Starting the end points again removes the four items of A and B,
                             // and no redraw is expected for it. C is then the first mark of the
                             // new run.
                             w.AddEndPoint(A); w.AddEndPoint(B); w.StartEndPoints(); w.AddEndPoint(C);
                         });
                     },
                     {{kEndPoints, {Point(C), Circle(C)}}},
                     {Point(C), Circle(C)}},
        SequenceCase{"EachTracedLegIsOneLine",
                     [] {
                         return Wizard([](auto& w) {
                             // Two clicks make three legs: A to P1, P1 to P2, and P2 to B, the
                             // last drawn by FinishSegment.
                             TracingFromAToB(w); w.ClickPoint(P1); w.ClickPoint(P2); w.FinishSegment();
                         });
                     },
                     {{kEndPoints, kMarksOfAAndB}, {kSegment1, {Line({A, P1}), Line({P1, P2}), Line({P2, B})}}},
                     {Point(A), Circle(A), Point(B), Circle(B), Line({A, P1}), Line({P1, P2}), Line({P2, B})}},
        SequenceCase{"LineToExtendsTheLineBeingDrawn",
                     [] {
                         // The second GISLINETO adds a vertex to the same line instead of starting
                         // another. The closing GISMOVETO ends the line before it is listed and
                         // leaves no item of its own, so the map holds one line of three vertices.
                         return Commands{CommandText("GISMOVETO ", P1.x, P1.y, P1.z),
                                         CommandText("GISLINETO ", P2.x, P2.y, P2.z),
                                         CommandText("GISLINETO ", P3.x, P3.y, P3.z),
                                         CommandText("GISMOVETO ", 0.0, 0.0, 0.0), CommandText("GISADDTOLIST ", kSegment1)};
                     },
                     {{kSegment1, {Line({P1, P2, P3})}}},
                     {Line({P1, P2, P3})}},
        SequenceCase{"SegmentsKeepListsOfTheirOwn",
                     [] {
                         return Wizard([](auto& w) {
                             // KeepSegment is what moves the wizard on to the next list; the
                             // segment begun after it draws into the second one.
                             TracingFromAToB(w); w.ClickPoint(P1); w.FinishSegment(); w.KeepSegment();
                             // Runs the other way, from end point 2 to end point 1, so its legs
                             // are B to P3 and P3 to A.
                             w.BeginSegment(2, 1); w.ClickPoint(P3); w.FinishSegment();
                         });
                     },
                     {{kSegment1, {Line({A, P1}), Line({P1, B})}}, {kSegment2, {Line({B, P3}), Line({P3, A})}}},
                     {Point(A), Circle(A), Point(B), Circle(B), Line({A, P1}), Line({P1, B}), Line({B, P3}),
                      Line({P3, A})}},
        SequenceCase{"TakeBackOfTheOnlyEndPointDeletesCircleThenPoint",
                     [] { return Wizard([](auto& w) { w.AddEndPoint(A); w.TakeBackEndPoint(); }); },
                     {{kEndPoints, {}}}, {}, 1},
        SequenceCase{"TakeBackOfTheLastOfSeveralEndPointsRedrawsTheOthers",
                     [] {
                         return Wizard([](auto& w) {
                             // Removes C's point and circle, the last two of six items. Since ids
                             // are not compared, the case holds whether the marks of A and B are
                             // kept or drawn anew, as long as their order stays.
                             w.AddEndPoint(A); w.AddEndPoint(B); w.AddEndPoint(C); w.TakeBackEndPoint();
                         });
                     },
                     {{kEndPoints, kMarksOfAAndB}}, kMarksOfAAndB, 1},
        SequenceCase{"TakeBackOfTheOnlyLegDeletesItemZero",
                     [] { return Wizard([](auto& w) { TracingFromAToB(w); w.ClickPoint(P1); w.TakeBackPoint(); }); },
                     {{kEndPoints, kMarksOfAAndB}, {kSegment1, {}}}, kMarksOfAAndB, 1},
        SequenceCase{"TakeBackOfTheThirdLegDrawsTheFirstTwoAgain",
                     [] {
                         return Wizard([](auto& w) {
                             TracingFromAToB(w); w.ClickPoint(P1); w.ClickPoint(P2); w.ClickPoint(P3);
                             // Takes back P3, and with it the leg from P2 to P3; the legs A to P1
                             // and P1 to P2 must remain in that order.
                             w.TakeBackPoint();
                         });
                     },
                     {{kSegment1, {Line({A, P1}), Line({P1, P2})}}},
                     {Point(A), Circle(A), Point(B), Circle(B), Line({A, P1}), Line({P1, P2})}, 1},
        SequenceCase{"TakeBacksDownToTheStartLeaveNoLeg",
                     [] {
                         return Wizard([](auto& w) {
                             TracingFromAToB(w); w.ClickPoint(P1); w.ClickPoint(P2);
                             // Two legs stand but three take-backs follow. The first two remove a
                             // leg and redraw; the third finds the trace at its start and must add
                             // neither a deletion nor a redraw, hence 2.
                             w.TakeBackPoint(); w.TakeBackPoint(); w.TakeBackPoint();
                         });
                     },
                     {{kSegment1, {}}}, kMarksOfAAndB, 2},
        SequenceCase{"OpenListCountsFromZeroInOrderOfAdding",
                     [] { return Leg(1, P1, P2) + Leg(1, P2, P3) + Leg(1, P3, P4) + OpenAndDelete(kSegment1, 1); },
                     {{kSegment1, {Line({P1, P2}), Line({P3, P4})}}},
                     {Line({P1, P2}), Line({P3, P4})}},
        SequenceCase{"ADiscardedSegmentLeavesOnlyItsOwnLegs",
                     [] {
                         return Wizard([](auto& w) {
                             // FinishSegment has already drawn the leg to B, so the discard has
                             // two legs to remove, while the marks of the end points stay.
                             TracingFromAToB(w); w.ClickPoint(P1); w.FinishSegment(); w.DiscardSegment();
                         });
                     },
                     {{kEndPoints, kMarksOfAAndB}, {kSegment1, {}}}, kMarksOfAAndB, 1},
        SequenceCase{"ARetraceAfterADiscardDrawsAfresh",
                     [] {
                         return Wizard([](auto& w) {
                             TracingFromAToB(w); w.ClickPoint(P1); w.FinishSegment(); w.DiscardSegment();
                             // No KeepSegment came in between, so the retrace draws into the first
                             // segment's list again, which must hold nothing of the discarded
                             // trace.
                             w.BeginSegment(1, 2); w.ClickPoint(P2); w.FinishSegment();
                         });
                     },
                     {{kSegment1, {Line({A, P2}), Line({P2, B})}}},
                     {Point(A), Circle(A), Point(B), Circle(B), Line({A, P2}), Line({P2, B})}, 1},
        SequenceCase{"EmptyListKeepsTheItemsOnTheMap", [] { return EndPointMark(A) + Empty(kEndPoints); },
                     {{kEndPoints, {}}},
                     {Point(A), Circle(A)}},
        SequenceCase{"AnItemDeletedThroughOneListLeavesEveryList",
                     [] {
                         // The first line ends up on list 1 once and on list 2 twice, the second
                         // line on both lists. Deleting through list 1 must clear even the double
                         // entry from list 2.
                         return Leg(1, P1, P2) + AddToList(kSegment2) + AddToList(kSegment2) + Leg(2, P3, P4) +
                                AddToList(kSegment1) + DeleteAndEmpty(kSegment1);
                     },
                     {{kSegment1, {}}, {kSegment2, {}}}, {}},
        SequenceCase{"AListEmptiedAndFilledAgainDeletesOnlyItsNewItems",
                     [] {
                         // P1 to P2 survives because list 1 was emptied before the deletion and
                         // just list 2 still holds it. P2 to P3, added afterwards, is deleted, and
                         // P3 to P4 then starts the list again.
                         return Leg(1, P1, P2) + AddToList(kSegment2) + Empty(kSegment1) + Leg(1, P2, P3) +
                                DeleteAndEmpty(kSegment1) + Leg(1, P3, P4);
                     },
                     {{kSegment1, {Line({P3, P4})}}, {kSegment2, {Line({P1, P2})}}},
                     {Line({P1, P2}), Line({P3, P4})}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlayCase {
    const char* name;
    std::function<Commands()> commands;
    std::vector<Drawn> map;
    std::vector<Drawn> endPoints;
    // Overlays left at the end, whether or not items stand on them.
    std::size_t overlays;
};
void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

class SisWorkingOverlay : public EngineTest, public testing::WithParamInterface<OverlayCase> {};

TEST_P(SisWorkingOverlay, RemovingPositionZeroTakesItsItemsAlong)
{
    const OverlayCase& c = GetParam();
    ExecuteAll(c.commands());

    std::vector<Drawn> onMap;
    for (const Item* item : engine.Map().Items())
        onMap.push_back(Of(*item));
    EXPECT_EQ(onMap, c.map);
    std::vector<Drawn> listed;
    for (const sis::ItemId id : engine.Map().List(kEndPoints))
        listed.push_back(Of(*engine.Map().Find(id)));
    EXPECT_EQ(listed, c.endPoints);
    // Checked apart from the items, since an overlay could lose its items and still remain itself.
    EXPECT_EQ(engine.Map().Overlays().size(), c.overlays);
    EXPECT_THAT(log, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, SisWorkingOverlay,
    testing::Values(
        OverlayCase{"HoldsWhatIsDrawnAfterIt",
                    [] {
                        // Both marks were drawn on this pass's overlay, so its removal leaves
                        // neither items nor list entries behind.
                        return Wizard([](auto& w) { w.AddEndPoint(A); w.AddEndPoint(B); w.RemoveWorkOverlay(); });
                    },
                    {}, {}, 0},
        OverlayCase{"LeavesWhatWasDrawnBeforeIt",
                    [] { return EndPointMark(A) + Wizard([](auto& w) { w.AddEndPoint(B); w.RemoveWorkOverlay(); }); },
                    {Point(A), Circle(A)}, {Point(A), Circle(A)}, 1},
        OverlayCase{"ANewerOneTakesPositionZero",
                    [] {
                        return Wizard([](auto& w) { w.AddEndPoint(A); }) +
                               Wizard([](auto& w) { w.AddEndPoint(B); w.RemoveWorkOverlay(); });
                    },
                    {Point(A), Circle(A)}, {Point(A), Circle(A)}, 1},
        OverlayCase{"KeptWhenNotRemoved", [] { return Wizard([](auto& w) { w.AddEndPoint(A); }); },
                    {Point(A), Circle(A)}, {Point(A), Circle(A)}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class SisPrompt : public EngineTest {};

TEST_F(SisPrompt, ArrivesAsCp932AndIsKeptAsText)
{
    const std::string prompt = "図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞";
    EXPECT_TRUE(Execute(CommandText("GISPROMPT ", prompt)));
    // Execute turns the UTF-8 text into CP932 bytes before the engine sees it, so equality here
    // means the engine turned them back without losing a character, full-width punctuation and
    // brackets included.
    EXPECT_EQ(engine.Prompt(), prompt);
    EXPECT_TRUE(Execute(CommandText("GISPROMPT ", "")));
    EXPECT_EQ(engine.Prompt(), "");
}

}  // namespace
}  // namespace sis_test
