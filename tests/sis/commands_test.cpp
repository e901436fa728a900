// The command sequences the wizard sends, and what each leaves in the lists and on the map.

#include "engine_fixture.h"

#include <gmock/gmock.h>

#include <map>

namespace sis_test {
namespace {

using sis::Item;
using sis::ItemKind;
using sis::MapPoint;

using Commands = std::vector<std::string>;

Commands operator+(Commands a, const Commands& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kEndPoints = "EndPoints";
const std::string kSegment1 = "RvrSgmntNo." + gislink::StrForm(std::int16_t{1});
const std::string kSegment2 = "RvrSgmntNo." + gislink::StrForm(std::int16_t{2});

Commands EndPointMark(MapPoint p)
{
    return {CommandText("GISDESELECTALL"),
            CommandText("GISCREATEPOINT ", p.x, p.y, p.z, "By Overlay", 0.0, 5.0),
            CommandText("GISADDTOLIST ", kEndPoints),
            CommandText("GISCREATECIRCLE ", p.x, p.y, p.z, 100.0),
            CommandText("GISADDTOLIST ", kEndPoints),
            CommandText("GISCLOSEITEM")};
}

Commands Leg(const std::string& list, MapPoint p, MapPoint q)
{
    return {CommandText("GISDESELECTALL"), CommandText("GISMOVETO ", p.x, p.y, p.z),
            CommandText("GISLINETO ", q.x, q.y, q.z), CommandText("GISMOVETO ", 0.0, 0.0, 0.0),
            CommandText("GISADDTOLIST ", list)};
}

Commands OpenAndDelete(const std::string& list, std::int32_t position)
{
    return {CommandText("GISOPENLIST ", list, position), CommandText("GISDELETEITEM")};
}
Commands DeleteAndEmpty(const std::string& list)
{
    return {CommandText("GISDELETE ", list), CommandText("GISEMPTYLIST ", list)};
}
Commands AddToList(const std::string& list) { return {CommandText("GISADDTOLIST ", list)}; }
Commands Empty(const std::string& list) { return {CommandText("GISEMPTYLIST ", list)}; }
Commands Redraw() { return {CommandText("GISREDRAW ", std::int16_t{0})}; }

// An item as the test expects it.
struct Drawn {
    ItemKind kind;
    std::vector<MapPoint> vertices;
    double radius = 0;
    bool operator==(const Drawn&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    out << d.kind;
    for (const MapPoint& p : d.vertices)
        out << ' ' << p;
    return d.kind == ItemKind::Circle ? out << " r " << d.radius : out;
}
Drawn Of(const Item& item) { return {item.kind, item.vertices, item.radius}; }
Drawn Point(MapPoint p) { return {ItemKind::Point, {p}}; }
Drawn Circle(MapPoint p) { return {ItemKind::Circle, {p}, 100}; }
Drawn Line(std::vector<MapPoint> vertices) { return {ItemKind::Line, std::move(vertices)}; }

const MapPoint A{1000.5, 2000.25, 12.3};
const MapPoint B{-350.125, 4100, 0};
const MapPoint P1{10, 20, -99};
const MapPoint P2{15.5, 27.25, -99};
const MapPoint P3{21, 30.125, 123.4};
const MapPoint P4{30, 31, -99};

struct SequenceCase {
    const char* name;
    Commands commands;
    std::map<std::string, std::vector<Drawn>> lists;
    std::vector<Drawn> map;  // every item, in order of creation
    int redraws = 0;
};
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class SisCommandSequence : public EngineTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(SisCommandSequence, LeavesTheListsAndTheMapAsTheWizardRelies)
{
    const SequenceCase& c = GetParam();
    ExecuteAll(c.commands);

    for (const auto& [name, expected] : c.lists) {
        std::vector<Drawn> listed;
        for (const sis::ItemId id : engine.Map().List(name))
            listed.push_back(Of(*engine.Map().Find(id)));
        EXPECT_EQ(listed, expected) << "list \"" << name << "\"";
    }
    std::vector<Drawn> onMap;
    for (const Item* item : engine.Map().Items())
        onMap.push_back(Of(*item));
    EXPECT_EQ(onMap, c.map);
    EXPECT_EQ(engine.RedrawCount(), c.redraws);
    EXPECT_THAT(log, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, SisCommandSequence,
    testing::Values(
        SequenceCase{"EndPointMarkIsAPointThenACircle", EndPointMark(A), {{kEndPoints, {Point(A), Circle(A)}}},
                     {Point(A), Circle(A)}},
        SequenceCase{"EndPointMarksStandInOrderOfAdding", EndPointMark(A) + EndPointMark(B),
                     {{kEndPoints, {Point(A), Circle(A), Point(B), Circle(B)}}},
                     {Point(A), Circle(A), Point(B), Circle(B)}},
        SequenceCase{"EachTracedLegIsOneLine",
                     Empty(kSegment1) + Leg(kSegment1, P1, P2) + Leg(kSegment1, P2, P3) + Leg(kSegment1, P3, P4),
                     {{kSegment1, {Line({P1, P2}), Line({P2, P3}), Line({P3, P4})}}},
                     {Line({P1, P2}), Line({P2, P3}), Line({P3, P4})}},
        SequenceCase{"LineToExtendsTheLineBeingDrawn",
                     {CommandText("GISMOVETO ", P1.x, P1.y, P1.z), CommandText("GISLINETO ", P2.x, P2.y, P2.z),
                      CommandText("GISLINETO ", P3.x, P3.y, P3.z), CommandText("GISMOVETO ", 0.0, 0.0, 0.0),
                      CommandText("GISADDTOLIST ", kSegment1)},
                     {{kSegment1, {Line({P1, P2, P3})}}},
                     {Line({P1, P2, P3})}},
        SequenceCase{"SegmentsKeepListsOfTheirOwn", Leg(kSegment1, P1, P2) + Leg(kSegment2, P3, P4),
                     {{kSegment1, {Line({P1, P2})}}, {kSegment2, {Line({P3, P4})}}},
                     {Line({P1, P2}), Line({P3, P4})}},
        SequenceCase{"TakeBackOfTheOnlyEndPointDeletesCircleThenPoint",
                     EndPointMark(A) + OpenAndDelete(kEndPoints, 1) + OpenAndDelete(kEndPoints, 0) + Empty(kEndPoints) +
                         Redraw(),
                     {{kEndPoints, {}}}, {}, 1},
        SequenceCase{"TakeBackOfTheLastOfSeveralEndPointsRedrawsTheOthers",
                     EndPointMark(A) + EndPointMark(B) + DeleteAndEmpty(kEndPoints) + EndPointMark(A) + Redraw(),
                     {{kEndPoints, {Point(A), Circle(A)}}}, {Point(A), Circle(A)}, 1},
        SequenceCase{"TakeBackOfTheOnlyLegDeletesItemZero",
                     Leg(kSegment1, P1, P2) + OpenAndDelete(kSegment1, 0) + Empty(kSegment1) + Redraw(),
                     {{kSegment1, {}}}, {}, 1},
        SequenceCase{"TakeBackOfTheThirdLegDrawsTheFirstTwoAgain",
                     Leg(kSegment1, P1, P2) + Leg(kSegment1, P2, P3) + Leg(kSegment1, P3, P4) +
                         DeleteAndEmpty(kSegment1) + Leg(kSegment1, P1, P2) + Leg(kSegment1, P2, P3) + Redraw(),
                     {{kSegment1, {Line({P1, P2}), Line({P2, P3})}}},
                     {Line({P1, P2}), Line({P2, P3})}, 1},
        SequenceCase{"OpenListCountsFromZeroInOrderOfAdding",
                     Leg(kSegment1, P1, P2) + Leg(kSegment1, P2, P3) + Leg(kSegment1, P3, P4) +
                         OpenAndDelete(kSegment1, 1),
                     {{kSegment1, {Line({P1, P2}), Line({P3, P4})}}},
                     {Line({P1, P2}), Line({P3, P4})}},
        SequenceCase{"DeleteRemovesOnlyThatListsItems",
                     EndPointMark(A) + Leg(kSegment1, P1, P2) + DeleteAndEmpty(kSegment1) + Redraw(),
                     {{kEndPoints, {Point(A), Circle(A)}}, {kSegment1, {}}}, {Point(A), Circle(A)}, 1},
        SequenceCase{"EmptyListKeepsTheItemsOnTheMap", EndPointMark(A) + Empty(kEndPoints), {{kEndPoints, {}}},
                     {Point(A), Circle(A)}},
        SequenceCase{"AnItemDeletedThroughOneListLeavesEveryList",
                     Leg(kSegment1, P1, P2) + AddToList(kSegment2) + AddToList(kSegment2) + Leg(kSegment2, P3, P4) +
                         AddToList(kSegment1) + DeleteAndEmpty(kSegment1),
                     {{kSegment1, {}}, {kSegment2, {}}}, {}},
        SequenceCase{"AListEmptiedAndFilledAgainDeletesOnlyItsNewItems",
                     Leg(kSegment1, P1, P2) + AddToList(kSegment2) + Empty(kSegment1) + Leg(kSegment1, P2, P3) +
                         DeleteAndEmpty(kSegment1) + Leg(kSegment1, P3, P4),
                     {{kSegment1, {Line({P3, P4})}}, {kSegment2, {Line({P1, P2})}}},
                     {Line({P1, P2}), Line({P3, P4})}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlayCase {
    const char* name;
    Commands commands;
    std::vector<Drawn> map;
    std::vector<Drawn> endPoints;
    std::size_t overlays;
};
void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

Commands CreateOverlay() { return {CommandText("GISCREATEINTERNALOVERLAY ", "", std::int16_t{0})}; }
Commands RemoveOverlay() { return {CommandText("GISREMOVEOVERLAY ", std::int16_t{0})}; }

class SisWorkingOverlay : public EngineTest, public testing::WithParamInterface<OverlayCase> {};

TEST_P(SisWorkingOverlay, RemovingPositionZeroTakesItsItemsAlong)
{
    const OverlayCase& c = GetParam();
    ExecuteAll(c.commands);

    std::vector<Drawn> onMap;
    for (const Item* item : engine.Map().Items())
        onMap.push_back(Of(*item));
    EXPECT_EQ(onMap, c.map);
    std::vector<Drawn> listed;
    for (const sis::ItemId id : engine.Map().List(kEndPoints))
        listed.push_back(Of(*engine.Map().Find(id)));
    EXPECT_EQ(listed, c.endPoints);
    EXPECT_EQ(engine.Map().Overlays().size(), c.overlays);
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, SisWorkingOverlay,
    testing::Values(
        OverlayCase{"HoldsWhatIsDrawnAfterIt", CreateOverlay() + EndPointMark(A) + EndPointMark(B) + RemoveOverlay(),
                    {}, {}, 0},
        OverlayCase{"LeavesWhatWasDrawnBeforeIt", EndPointMark(A) + CreateOverlay() + EndPointMark(B) + RemoveOverlay(),
                    {Point(A), Circle(A)}, {Point(A), Circle(A)}, 1},
        OverlayCase{"ANewerOneTakesPositionZero",
                    CreateOverlay() + EndPointMark(A) + CreateOverlay() + EndPointMark(B) + RemoveOverlay(),
                    {Point(A), Circle(A)}, {Point(A), Circle(A)}, 1},
        OverlayCase{"KeptWhenNotRemoved", CreateOverlay() + EndPointMark(A), {Point(A), Circle(A)},
                    {Point(A), Circle(A)}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class SisPrompt : public EngineTest {};

TEST_F(SisPrompt, ArrivesAsCp932AndIsKeptAsText)
{
    const std::string prompt = "図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞";
    EXPECT_TRUE(Execute(CommandText("GISPROMPT ", prompt)));
    EXPECT_EQ(engine.Prompt(), prompt);
    EXPECT_TRUE(Execute(CommandText("GISPROMPT ", "")));
    EXPECT_EQ(engine.Prompt(), "");
}

}  // namespace
}  // namespace sis_test
