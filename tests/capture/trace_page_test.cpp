// The trace page and its dialogs against the GIS engine: the two end point picks, the
// direction, the trace with its elevation points and take-backs, and the confirmation.

#include "capture_pages/frm_trace_begin.h"
#include "capture_pages/frm_trace_dir.h"
#include "capture_pages/frm_trace_main.h"

#include "capture_pages/conversion_boxes.h"
#include "capture_pages/frm_trace_save.h"

#include "desktop/no_gis_box.h"
#include "gislink/commands.h"
#include "gislink/taken_over.h"
#include "segment_helpers.h"

#include "capture/segments.h"
#include "support/pass_lines.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

namespace capture_test {
namespace {

using shell::WizardStep;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The prompt is compared character for character with what is sent to the GIS, including the
// full-width brackets.
const std::string kRecordPrompt = "座標を記録する点でクリックして下さい．＜[Esc]キーで終了＞";

//                    E2 (135.6, 34.8)
//          P3
//      P2
//  P1                    E4 (135.7, 34.7)
//  E1 (135.5, 34.75)
const EndPoint kE1{135.5, 34.75, 12.3, 5};
// The fourth value of an end point comes back as the fifth column of its data line: 5 for kE1, 0
// for kE2.
const EndPoint kE2{135.6, 34.8, 5, 0};
const EndPoint kE4{135.7, 34.7, 30, 1};
// The inner points have z 0 here, while a plain click is recorded with -99. A test can therefore
// tell the clicked position from the entry in the table.
const sis::MapPoint kP1{135.52, 34.76, 0};
const sis::MapPoint kP2{135.54, 34.77, 0};
const sis::MapPoint kP3{135.56, 34.78, 0};
// End point 3 stands exactly where end point 2 does.
const std::vector<EndPoint> kEndPoints{kE1, kE2, kE2, kE4};
// The number in the list name is that of the segment being traced, which is one more than the
// segments already kept.
const std::string kFirstSegment = "RvrSgmntNo. 1";
// The point table's counts are 16-bit.
constexpr std::size_t kTableLimit = 32767;

Input On(const EndPoint& p) { return ClickAt(p.at.x, p.at.y); }
Input On(const sis::MapPoint& p) { return ClickAt(p.x, p.y); }
// A hundredth of a unit to the side is already too far to name the end point, which makes the page
// ask for the same side again.
Input Beside(const EndPoint& p) { return ClickAt(p.at.x + 0.01, p.at.y); }
// A clicked point as the table holds it: without elevation, or with one entered.
sis::MapPoint WithZ(sis::MapPoint p, double z) { return {p.x, p.y, z}; }
// -99 is the z that marks a point without elevation. It is also sent to the GIS in the leg
// commands and printed as -99.00 in the data lines.
sis::MapPoint Plain(sis::MapPoint p) { return WithZ(p, -99); }

// Boxes are compared as a whole, so the title, icon and buttons given here must match as well as
// the text.
desktop::MessageBox Caution(const QString& text)
{
    return {text, QStringLiteral("注意"), desktop::BoxIcon::Exclamation, desktop::BoxButtons::Ok, true};
}
const desktop::MessageBox kUpstreamNotPicked =
    Caution(QStringLiteral("端点が正しく選択できませんでした．\r上流側端点の選択からやり直して下さい．"));
const desktop::MessageBox kDownstreamNotPicked =
    Caution(QStringLiteral("端点が正しく選択できませんでした．\r下流側端点の選択からやり直して下さい．"));
const desktop::MessageBox kNothingTraced = Caution(QStringLiteral("まだトレースされていません．"));
const desktop::MessageBox kPointLimit = Caution(QStringLiteral("座標を記録できる点は全部で３２７６７点までです．"));
const desktop::MessageBox kSegmentLimit = Caution(QStringLiteral("河道区分は２５５本までしか保存できません．"));

// The helpers follow the user's way through the dialogs: Start answers the two picks, Choose
// settles the direction, and Trace goes on to the confirmation. Each leaves the next window open
// for the test. Inputs are scripted before the click that consumes them, as that click returns
// only when the picking or tracing is over.
class TracePageTest : public SegmentTest {
protected:
    capture_pages::frmTraceMain& Page() { return Show<capture_pages::frmTraceMain>(WizardStep::Trace); }

    template <class Window>
    static Window& Up(const char* name)
    {
        Window* window = Shown<Window>(name);
        if (window == nullptr)
            throw std::logic_error(std::string(name) + " is not shown");
        return *window;
    }

    // Start on the page, the two picks answered by the inputs.
    void Start(capture_pages::frmTraceMain& page, const std::vector<Input>& picks)
    {
        Script(picks);
        Click(page.cmdStart);
    }
    capture_pages::frmTraceBegin& Choose(int direction)
    {
        auto& dialog = Up<capture_pages::frmTraceDir>("frmTraceDir");
        // The list opens with no entry chosen, at index -1, so one more Down than the direction is
        // needed: one press reaches entry 0 and two reach entry 1.
        for (int k = 0; k <= direction; ++k)
            Press(dialog.cboTraceDir, Qt::Key_Down);
        Click(dialog.cmdOK);
        return Up<capture_pages::frmTraceBegin>("frmTraceBegin");
    }
    // From the page's Start to the confirmation, the trace answered by the inputs.
    capture_pages::frmTraceSave& Trace(capture_pages::frmTraceMain& page, const EndPoint& up, const EndPoint& down,
                                 int direction, const std::vector<Input>& trace)
    {
        Start(page, {On(up), On(down)});
        capture_pages::frmTraceBegin& begin = Choose(direction);
        // The inputs of the trace are scripted only now, after the two picks have used up theirs.
        Script(trace);
        Click(begin.cmdStart);
        return Up<capture_pages::frmTraceSave>("frmTraceSave");
    }
    // The points of the segment being traced, as the table holds them.
    std::vector<sis::MapPoint> SegmentPoints() const
    {
        // A segment under way lies behind the counted points, and gPointCount does not include it
        // until it is confirmed. With 4 end points and 3 traced points it takes entries 5 to 7,
        // and its own count is at the index of the next segment.
        const auto a = static_cast<std::size_t>(state.gPointCount);
        const std::size_t n = state.gSegmentCount + 1u;
        return PointTable(a + 1, a + static_cast<std::size_t>(state.gSegmentPointCount[n]));
    }
    // The owner is left out, so that boxes can be compared by content alone. Tests that care about
    // the owner read desktop.boxes directly.
    std::vector<desktop::MessageBox> Boxes() const
    {
        std::vector<desktop::MessageBox> shown;
        for (const testing_support::ShownBox& b : desktop.boxes)
            shown.push_back(b.box);
        return shown;
    }
};

// Where two end points share a position the lower number is taken, so a click on kE2 gives 2 and
// never 3. A miss repeats only the side that was missed, and the same end point may serve for both
// ends.
TEST_F(TracePageTest, APickNamesTheEndPointAtExactlyTheClickedPosition)
{
    const struct {
        const char* name;
        std::vector<Input> picks;
        int upstream, downstream;  // 0: not picked
        std::vector<desktop::MessageBox> warnings;
    } rows[] = {
        {"OnTwoEndPoints", {On(kE1), On(kE4)}, 1, 4, {}},
        {"TwoAtOnePositionTheLowerNumberWins", {On(kE2), On(kE1)}, 2, 1, {}},
        {"BesideAnEndPointTheSameSideIsAskedAgain",
         {Beside(kE1), On(kE1), Beside(kE4), On(kE4)},
         1,
         4,
         {kUpstreamNotPicked, kDownstreamNotPicked}},
        {"TheSameEndPointAtBothEnds", {On(kE4), On(kE4)}, 4, 4, {}},
        {"EscAtTheUpstreamPick", {kEsc}, 0, 0, {}},
        {"EscAtTheDownstreamPickKeepsTheUpstreamOne", {On(kE4), kEsc}, 4, 0, {}},
    };
    SeedEndPoints(kEndPoints);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both picks are set back by hand, as the rows expect 0 for a side that was not picked and
        // must not see the previous row's number.
        state.gUpstreamEndPoint = state.gDownstreamEndPoint = 0;
        capture_pages::frmTraceMain& page = Page();

        Start(page, row.picks);

        // The information box comes first in every row, even when Esc follows at once. The
        // warnings come after it in the order of the misses.
        std::vector<desktop::MessageBox> boxes{{QStringLiteral("マウスを近づけると 'Point'と表示されるところが端点です．\r"
                                                               "端点の選択は，これから入力する河道区分のみに対して行って下さい．"),
                                                {},
                                                desktop::BoxIcon::Information}};
        boxes.insert(boxes.end(), row.warnings.begin(), row.warnings.end());
        EXPECT_EQ(Boxes(), boxes);
        for (const testing_support::ShownBox& b : desktop.boxes)
            EXPECT_EQ(b.owner, QStringLiteral("frmTraceMain"));
        EXPECT_EQ(state.gUpstreamEndPoint, row.upstream);
        EXPECT_EQ(state.gDownstreamEndPoint, row.downstream);
        // However the picking ended, the prompt must be gone and the GIS given back, or the user
        // could not go on working in it.
        EXPECT_EQ(engine.Prompt(), "");
        EXPECT_FALSE(engine.TakenOverBy().has_value());

        auto* dialog = Shown<capture_pages::frmTraceDir>("frmTraceDir");
        // A downstream number of 0 covers both Esc rows, since a cancelled upstream pick never
        // reaches the second one. The direction dialog appears only when both ends are known.
        if (row.downstream == 0) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_TRUE(page.isVisible());
            EXPECT_TRUE(page.isEnabled());
            EXPECT_FALSE(page.cmdNext->isEnabled());
        } else {
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(page.isVisible());
            EXPECT_FALSE(page.isEnabled());
            ASSERT_EQ(dialog->cboTraceDir->count(), 2);
            EXPECT_EQ(dialog->cboTraceDir->itemText(0),
                      QStringLiteral("A.上流側の端点( %1)からトレース").arg(row.upstream));
            EXPECT_EQ(dialog->cboTraceDir->itemText(1),
                      QStringLiteral("B.下流側の端点( %1)からトレース").arg(row.downstream));
            // No direction is suggested, and OK stays disabled until the user has chosen one.
            EXPECT_EQ(dialog->cboTraceDir->currentIndex(), -1);
            EXPECT_FALSE(dialog->cmdOK->isEnabled());
            // Esc is the dialog's Cancel: both end points are picked again by the next Start.
            Press(dialog, Qt::Key_Escape);
            EXPECT_EQ(Shown<capture_pages::frmTraceDir>("frmTraceDir"), nullptr);
            EXPECT_TRUE(page.isVisible());
            EXPECT_TRUE(page.isEnabled());
        }
        EndPass();
    }
}

// The whole conversation with the GIS is compared in order, from the takeover to the release, for
// a trace with one inner point and so two legs.
TEST_F(TracePageTest, EachLegIsDrawnWithFiveCallsIntoTheSegmentList)
{
    SeedEndPoints(kEndPoints);
    capture_pages::frmTraceMain& page = Page();
    Start(page, {On(kE1), On(kE2)});
    capture_pages::frmTraceBegin& begin = Choose(0);
    desktop.boxes.clear();
    // The messages of the two picks are dropped here, so the list below starts with the takeover
    // made by the trace itself.
    Forget();
    Script({On(kP1), kEsc});

    Click(begin.cmdStart);

    // The segment's list is emptied before anything is drawn, so that remains of an earlier trace
    // cannot mix with the new legs.
    std::vector<std::string> expected{"TAKEOVER", Executed("GISEMPTYLIST ", kFirstSegment), Executed("GISDESELECTALL"),
                                      Executed("GISPROMPT ", kRecordPrompt), "GETARG"};
    for (const std::string& line : LegCommands(kFirstSegment, kE1.At(), Plain(kP1)))
        expected.push_back(line);
    // The prompt is sent again before each request for input, since drawing a leg comes in
    // between.
    expected.push_back(Executed("GISPROMPT ", kRecordPrompt));
    expected.push_back("GETARG");
    // Esc draws the closing leg to the finishing end point and asks for nothing more. The end
    // point keeps its own z, whereas the clicked point has -99.
    for (const std::string& line : LegCommands(kFirstSegment, Plain(kP1), kE2.At()))
        expected.push_back(line);
    // The prompt is emptied while the GIS is still held. After the release the command could not
    // be sent under this takeover.
    expected.push_back(Executed("GISPROMPT ", ""));
    expected.push_back("RELEASE 1");
    EXPECT_THAT(PageMessages(), ElementsAreArray(expected));

    EXPECT_EQ(Boxes(), (std::vector<desktop::MessageBox>{
                           {QStringLiteral("河道に沿ってクリックしていって下さい．\r"
                                           "反対側の端点に着いたら，クリックではなく[Esc]キーを押して下さい．"),
                            {},
                            desktop::BoxIcon::Information},
                           {QStringLiteral("標高値を入力する点では[Enter]キーを押して，\r"
                                           "表示されるメッセージに従って下さい．"),
                            {},
                            desktop::BoxIcon::Information}}));
    EXPECT_EQ(desktop.boxes.back().owner, QStringLiteral("frmTraceBegin"));
    EXPECT_NE(Shown<capture_pages::frmTraceSave>("frmTraceSave"), nullptr);
    EXPECT_EQ(Shown<capture_pages::frmTraceBegin>("frmTraceBegin"), nullptr);
    // The page stays hidden and disabled behind the confirmation, and comes back only when that
    // has been answered.
    EXPECT_FALSE(page.isVisible());
    EXPECT_FALSE(page.isEnabled());
}

// Table and drawing are checked separately because they can differ: a leg to an elevation point is
// drawn before its height is entered.
TEST_F(TracePageTest, ATraceRecordsItsPointsInTracedOrderAndALegBetweenEachTwo)
{
    const sis::MapPoint s = kE1.At();
    const sis::MapPoint f = kE2.At();
    const sis::MapPoint high = WithZ(kP1, 123.4);
    // For the take-backs, follow the table: one click leaves the start and P1, the first BackSpace
    // leaves the start alone, and the second has nothing to remove and shows the box. The starting
    // end point is never taken back, and Esc still adds the finishing one.
    const struct {
        const char* name;
        std::vector<Input> trace;
        std::deque<desktop::BoxAnswer> answers;  // to the elevation point question
        std::vector<QString> elevations;
        std::vector<sis::MapPoint> points;
        std::vector<Leg> legs;
        std::vector<desktop::MessageBox> boxes;  // after the two at the start
    } rows[] = {
        {"EscAtOnce", {kEsc}, {}, {}, {s, f}, {{s, f}}, {}},
        {"ThreeClicks",
         {On(kP1), On(kP2), On(kP3), kEsc},
         {},
         {},
         {s, Plain(kP1), Plain(kP2), Plain(kP3), f},
         {{s, Plain(kP1)}, {Plain(kP1), Plain(kP2)}, {Plain(kP2), Plain(kP3)}, {Plain(kP3), f}},
         {}},
        {"TakeBackAtTwoThenNothingLeftToTakeBack",
         {On(kP1), kBackSpace, kBackSpace, kEsc},
         {},
         {},
         {s, f},
         {{s, f}},
         {kNothingTraced}},
        {"TakeBackAtFour",
         {On(kP1), On(kP2), On(kP3), kBackSpace, kEsc},
         {},
         {},
         {s, Plain(kP1), Plain(kP2), f},
         {{s, Plain(kP1)}, {Plain(kP1), Plain(kP2)}, {Plain(kP2), f}},
         {}},
        // The leg to an elevation point is drawn at the clicked z; the next one starts at the elevation.
        {"ElevationPoint",
         {kEnter, On(kP1), kEsc},
         {desktop::BoxAnswer::Yes},
         {QStringLiteral("123.4")},
         {s, high, f},
         {{s, kP1}, {high, f}},
         {}},
        // Legs drawn again take the z held in the table.
        {"TakeBackRedrawsWithTheEnteredElevation",
         {kEnter, On(kP1), On(kP2), kBackSpace, kEsc},
         {desktop::BoxAnswer::Yes},
         {QStringLiteral("123.4")},
         {s, high, f},
         {{s, high}, {high, f}},
         {}},
        {"EnterThenNo", {kEnter, kEsc}, {desktop::BoxAnswer::No}, {}, {s, f}, {{s, f}}, {}},
        {"EnterYesThenEscAtTheElevationPoint", {kEnter, kEsc, kEsc}, {desktop::BoxAnswer::Yes}, {}, {s, f}, {{s, f}}, {}},
    };
    const desktop::MessageBox question{QStringLiteral("標高値を入力する地点ですね．\r"
                                                      "続けるなら<はい>，入力しないなら<いいえ>を\r"
                                                      "それぞれクリックして下さい．"),
                                       QStringLiteral("確認"), desktop::BoxIcon::Question, desktop::BoxButtons::YesNo,
                                       true};
    SeedEndPoints(kEndPoints);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        capture_pages::frmTraceMain& page = Page();
        // The answers are used up in order, one for each time Enter asks its question.
        desktop.boxAnswers = row.answers;
        std::deque<ModalStep> elevations;
        for (const QString& keys : row.elevations)
            elevations.push_back(Elevation(keys));
        // The elevation dialogs are modal and open inside the click that starts the trace, so
        // their answers have to be ready beforehand.
        AnswerModals(std::move(elevations));

        Trace(page, kE1, kE2, 0, row.trace);

        EXPECT_EQ(SegmentPoints(), row.points);
        EXPECT_EQ(LegsOf(kFirstSegment), row.legs);
        const std::vector<desktop::MessageBox> all = Boxes();
        // Without this check the iterator three places in could lie beyond the end of a shorter
        // list, which is undefined.
        ASSERT_GE(all.size(), 3u);
        // After the pick's box and the trace's two.
        const std::vector<desktop::MessageBox> boxes(all.begin() + 3, all.end());
        std::vector<desktop::MessageBox> expected;
        // Each scripted answer stands for one question shown, whether it was yes or no.
        for (std::size_t k = 0; k < row.answers.size(); ++k)
            expected.push_back(question);
        expected.insert(expected.end(), row.boxes.begin(), row.boxes.end());
        EXPECT_EQ(boxes, expected);
        // A finished trace is not yet a segment. The count rises only with OK in the confirmation.
        EXPECT_EQ(state.gSegmentCount, 0);
        EndPass();
    }
}

// The sign belongs to the end point's role, not to the order of tracing. Traced from 5 up to 12,
// the downstream 5 comes first as -5 and the upstream 12 comes last without a sign.
TEST_F(TracePageTest, DirectionBStartsAtTheDownstreamEndPointAndKeepsTheSigns)
{
    std::vector<EndPoint> twelve;
    // Every end point gets values that follow from its number, so a mix-up shows in the lines.
    // Number 5 has x 135.55, height 15 and 5; number 12 has x 135.62, height 22 and 12 % 9 = 3.
    for (int n = 1; n <= 12; ++n)
        twelve.push_back({(135500 + 10 * n) / 1000.0, 34.5, 10.0 + n, n % 9});
    SeedEndPoints(twelve);
    state.gAreaColumn = 7;
    state.gAreaRow = 12;
    capture_pages::frmTraceMain& page = Page();
    // The vector counts from 0, so these indices pick end point 12 as upstream and 5 as
    // downstream.
    Start(page, {On(twelve[11]), On(twelve[4])});
    auto& dialog = Up<capture_pages::frmTraceDir>("frmTraceDir");
    EXPECT_EQ(dialog.cboTraceDir->itemText(0), QStringLiteral("A.上流側の端点( 12)からトレース"));
    EXPECT_EQ(dialog.cboTraceDir->itemText(1), QStringLiteral("B.下流側の端点( 5)からトレース"));
    capture_pages::frmTraceBegin& begin = Choose(1);
    // Direction B swaps only where the trace starts and ends. The upstream and downstream picks
    // keep their meaning, which the signs below rely on.
    EXPECT_EQ(state.gTraceFromEndPoint, 5);
    EXPECT_EQ(state.gTraceToEndPoint, 12);
    Script({On(kP1), kEsc});
    Click(begin.cmdStart);
    EXPECT_EQ(SegmentPoints(), (std::vector<sis::MapPoint>{twelve[4].At(), Plain(kP1), twelve[11].At()}));

    Click(Up<capture_pages::frmTraceSave>("frmTraceSave").cmdOK);

    // The inner point has end point number 0 and -1 in the fifth column, which tells it apart from
    // both ends.
    EXPECT_THAT(Lines(lstData()), ElementsAre(QStringLiteral("  7  12   -5   1  5  135.55000000 34.50000000 15.00   0"),
                                              QStringLiteral("  7  12    0   1 -1  135.52000000 34.76000000 -99.00  0"),
                                              QStringLiteral("  7  12   12   1  3  135.62000000 34.50000000 22.00   0")));
    EXPECT_EQ(state.gSegmentCount, 1);
    // The confirmed points are counted in behind the 12 end points, and both ends are stored again
    // as points of the segment.
    EXPECT_EQ(state.gPointCount, 12 + 3);
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_TRUE(page.cmdNext->isEnabled());
    EXPECT_EQ(page.focusWidget(), page.cmdNext);
}

TEST_F(TracePageTest, TheConfirmedExampleSegmentGivesItsThreeLines)
{
    // End points 3 and 8 and the inner point of the example; the others anywhere else.
    std::vector<EndPoint> eight;
    // The fillers stand far from the example, so none of them can be named by a click on its
    // points. Numbers 3 and 8 are overwritten below.
    for (int n = 1; n <= 8; ++n)
        eight.push_back({(136000 + 10 * n) / 1000.0, 35.0, 0, 0});
    eight[2] = {135.5, 34.75, 12.3, 5};
    eight[7] = {135.6, 34.8, 5, 0};
    SeedEndPoints(eight);
    // A click snaps onto a point item: this one gives the inner point its four decimals.
    const sis::MapPoint inner{135.52, 34.7625, 0};
    {
        // The inner scope gives the GIS back before the page takes it over for its picks.
        const gislink::TakenOver held(link);
        gislink::GisCreatePoint(link, inner.x, inner.y, inner.z, "By Overlay", 0, 5);
    }
    state.gAreaColumn = 7;
    state.gAreaRow = 12;
    capture_pages::frmTraceMain& page = Page();
    capture_pages::frmTraceSave& save = Trace(page, eight[2], eight[7], 0, {On(inner), kEsc});
    // Everything sent during the trace is dropped, so that only the messages caused by the
    // confirmation are compared.
    Forget();
    // Esc does nothing here: the user must choose.
    Press(&save, Qt::Key_Escape);
    ASSERT_TRUE(save.isVisible());

    Click(save.cmdOK);

    EXPECT_THAT(Lines(lstData()), ElementsAre(QStringLiteral("  7  12    3   1  5  135.50000000 34.75000000 12.30   0"),
                                              QStringLiteral("  7  12    0   1 -1  135.52000000 34.76250000 -99.00  0"),
                                              QStringLiteral("  7  12   -8   1  0  135.60000000 34.80000000 5.00    0")));
    // One conversion per point, in traced order, each with the GIS taken over for it alone.
    std::vector<std::string> expected;
    // The inner point is sent with z -99 like any other height, so the conversion is not skipped
    // for a point without elevation.
    for (const sis::MapPoint& p : {eight[2].At(), Plain(inner), eight[7].At()}) {
        expected.push_back("TAKEOVER");
        expected.push_back("REQUEST " + gislink::CommandText("GISGETLATLONHGTFROMAXES$ ", p.x, p.y, p.z, "座標系"));
        expected.push_back("RELEASE 1");
    }
    EXPECT_THAT(PageMessages(), ElementsAreArray(expected));
    EXPECT_EQ(state.gPointCount, 8 + 3);
    EXPECT_EQ(state.gSegmentCount, 1);
    EXPECT_EQ(state.gSegmentPointCount[1], 3);
    EXPECT_TRUE(page.cmdNext->isEnabled());
}

TEST_F(TracePageTest, CancelDeletesTheLegsAndTheSameSegmentIsTracedAgain)
{
    SeedEndPoints(kEndPoints);
    // One segment kept before: this one is number 2, its lines go after segment 1's.
    state.gSegmentCount = 1;
    // The table has to reach entry 1 before it is written. The new trace then gets entry 2.
    state.gSegmentPointCount.Grow(1);
    state.gSegmentPointCount[1] = 2;
    // Four end points and the two points of the kept segment make 6, so the new trace is recorded
    // from entry 7 on.
    state.gPointCount = static_cast<std::int16_t>(kEndPoints.size() + 2);
    main->Pass().SetParts(
        {{}, {}, {{1, {{7, 12, 1, 0, {34.7, 135.4, 1}, 0}, {7, 12, -2, 0, {34.71, 135.41, 2}, 0}}}}});
    // The kept lines are saved as text, so the end of the test can show that they were neither
    // changed nor moved.
    const QStringList segmentOne = Lines(lstData());
    state.gAreaColumn = 7;
    state.gAreaRow = 12;
    const std::string list = "RvrSgmntNo. 2";
    capture_pages::frmTraceMain& page = Page();
    capture_pages::frmTraceSave& save = Trace(page, kE1, kE2, 0, {On(kP1), On(kP2), On(kP3), kEsc});
    // Three clicks give four legs, the last one running to the finishing end point. This makes
    // sure there is something for Cancel to delete.
    ASSERT_EQ(LegsOf(list).size(), 4u);
    Forget();

    Click(save.cmdCancel);

    // The items are deleted while the list still names them, and the list is emptied afterwards.
    // The other way round, the deletion would find nothing.
    EXPECT_THAT(PageMessages(), ElementsAre("TAKEOVER", Executed("GISDELETE ", list), Executed("GISEMPTYLIST ", list),
                                            Executed("GISREDRAW ", std::int16_t{0}), "RELEASE 1"));
    EXPECT_TRUE(LegsOf(list).empty());
    // An empty list does not prove that the lines are gone from the map, so the items themselves
    // are searched too.
    for (const sis::Item* item : engine.Map().Items())
        EXPECT_NE(item->kind, sis::ItemKind::Line);
    EXPECT_EQ(lstData().count(), 2);
    EXPECT_EQ(state.gSegmentCount, 1);
    EXPECT_FALSE(page.isVisible());

    // Cancel leads back to the trace dialog, not to the page, so the end points and the direction
    // do not have to be chosen again.
    auto& again = Up<capture_pages::frmTraceBegin>("frmTraceBegin");
    Script({On(kP2), kEsc});
    Forget();
    Click(again.cmdStart);
    // Message 0 is the takeover. The same list name comes directly after it, as the cancelled
    // trace did not use up number 2.
    EXPECT_EQ(PageMessages().at(1), Executed("GISEMPTYLIST ", list));
    EXPECT_EQ(SegmentPoints(), (std::vector<sis::MapPoint>{kE1.At(), Plain(kP2), kE2.At()}));
    Click(Up<capture_pages::frmTraceSave>("frmTraceSave").cmdOK);

    EXPECT_THAT(Lines(lstData()), ElementsAre(segmentOne[0], segmentOne[1],
                                              QStringLiteral("  7  12    1   2  5  135.50000000 34.75000000 12.30   0"),
                                              QStringLiteral("  7  12    0   2 -1  135.54000000 34.77000000 -99.00  0"),
                                              QStringLiteral("  7  12   -2   2  0  135.60000000 34.80000000 5.00    0")));
    EXPECT_EQ(state.gSegmentCount, 2);
    // This makes 4 + 2 + 3 = 9. The points of the cancelled trace, which was longer, must not be
    // left in the count.
    EXPECT_EQ(state.gPointCount, static_cast<int>(kEndPoints.size()) + 2 + 3);
}

// A pass brought back in the middle of a trace: the trace dialog comes again, and Start goes on
// with the points recorded before the stop, their legs drawn again first.
TEST_F(TracePageTest, ATraceBroughtBackGoesOnWithItsPointsSoFar)
{
    SeedEndPoints(kEndPoints);
    // The picks and the direction are set in the state directly, as no dialog is answered before
    // the page takes up the work.
    state.gUpstreamEndPoint = 1;
    state.gDownstreamEndPoint = 2;
    capture::ChooseTraceDirection(state, 0);
    {
        // As the stopped pass left the state: two points recorded after the starting end point.
        capture::Trace before = capture::BeginTrace(state);
        // The points are recorded without drawing anything, so the legs found later can only come
        // from the continued trace.
        capture::RecordClickedPoint(link, state, before, kP1);
        capture::RecordClickedPoint(link, state, before, kP2);
    }
    capture_pages::frmTraceMain& page = Page();
    // The page goes straight to the trace dialog. Had it asked for the end points again, the
    // scripted inputs would not fit.
    page.TakeUpWorkUnderWay();
    EXPECT_FALSE(page.isVisible());
    auto& begin = Up<capture_pages::frmTraceBegin>("frmTraceBegin");
    Script({On(kP3), kEsc});
    Click(begin.cmdStart);

    EXPECT_EQ(SegmentPoints(), (std::vector<sis::MapPoint>{kE1.At(), Plain(kP1), Plain(kP2), Plain(kP3), kE2.At()}));
    // Only P3 was clicked after the return, yet all four legs must be there: the two between the
    // earlier points are drawn from the table.
    EXPECT_EQ(LegsOf(kFirstSegment),
              (std::vector<Leg>{{kE1.At(), Plain(kP1)}, {Plain(kP1), Plain(kP2)}, {Plain(kP2), Plain(kP3)},
                                {Plain(kP3), kE2.At()}}));
    Click(Up<capture_pages::frmTraceSave>("frmTraceSave").cmdOK);
    EXPECT_EQ(state.gSegmentCount, 1);
    // These are the two ends and three inner points, so the points from before the stop are saved
    // with the new one.
    EXPECT_EQ(lstData().count(), 5);
}

// A GIS gone at a conversion of OK, or one that runs on but gives no position: one box, the
// segment neither kept nor counted; a GIS still running loses the segment's legs as well.
TEST_F(TracePageTest, AFailedConversionAtOkShowsTheBoxOnceAndKeepsOnlyTheSegmentsBefore)
{
    const struct {
        const char* name;
        bool gisGone;
        // Conversions are counted from 1. The segment has three points, so failing at the third
        // means that two positions had already been obtained and must still not be kept.
        int atConversion;
    } rows[] = {
        {"GisGoneAtTheFirst", true, 1},
        {"GisGoneAtTheThird", true, 3},
        {"NoPositionAtTheFirst", false, 1},
        {"NoPositionAtTheThird", false, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row may have left the GIS stopped or a hook in place. Both are undone
        // first, since the segment that is to be kept needs working conversions.
        gis.SetGisRunning(true);
        gis.onSent = nullptr;
        state.ResetForPass();
        SeedEndPoints(kEndPoints);
        testing_support::ClearLines(main->Pass(), dataset::LineList::Data);
        capture_pages::frmTraceMain& page = Page();
        // The first segment is confirmed while the GIS still answers. It is the one that must
        // survive the failure.
        Click(Trace(page, kE1, kE2, 0, {On(kP1), kEsc}).cmdOK);
        const QStringList kept = Lines(lstData());
        ASSERT_EQ(kept.size(), 3);
        const std::int16_t pointCount = state.gPointCount;
        capture_pages::frmTraceSave& save = Trace(page, kE2, kE4, 0, {On(kP2), kEsc});
        ASSERT_FALSE(LegsOf("RvrSgmntNo. 2").empty());
        // The failure is armed only after both traces, so that the count begins with the
        // conversions of the second OK.
        if (row.gisGone)
            GisDiesAtConversion(row.atConversion);
        else
            GisCannotConvertAt(row.atConversion);
        Forget();
        desktop.boxes.clear();

        Click(save.cmdOK);

        EXPECT_THAT(Boxes(), ElementsAre(row.gisGone ? desktop::kNoGisBox : capture_pages::kNotConvertedBox));
        // The number of requests equals the failing one: the first failure ends the work, and no
        // later point is tried.
        EXPECT_EQ(SentStartingWith(kConversionRequest), row.atConversion);
        EXPECT_EQ(Lines(lstData()), kept);
        EXPECT_EQ(state.gSegmentCount, 1);
        EXPECT_EQ(state.gPointCount, pointCount);
        // The legs are checked only while the GIS runs, because one that is gone can no longer be
        // told to delete them.
        if (!row.gisGone) {
            EXPECT_TRUE(LegsOf("RvrSgmntNo. 2").empty());
            EXPECT_FALSE(LegsOf("RvrSgmntNo. 1").empty());
        }
        EXPECT_EQ(Shown<capture_pages::frmTraceSave>("frmTraceSave"), nullptr);
        EXPECT_TRUE(page.isVisible());
        EXPECT_TRUE(page.isEnabled());
        EXPECT_TRUE(page.cmdStart->isEnabled());
        // The segment kept before can still go on to be saved.
        EXPECT_TRUE(page.cmdNext->isEnabled());
        EndPass();
    }
}

// The limit is applied at OK, not at the start of the trace, so a full table still lets the user
// trace and then makes them discard the result.
TEST_F(TracePageTest, TheTwoHundredFiftySixthSegmentIsRefusedAndCanStillBeDiscarded)
{
    SeedEndPoints(kEndPoints);
    state.gSegmentCount = 255;
    state.gSegmentPointCount.Grow(255);
    // The count need only exceed the end points. The segment under way is recorded behind it and
    // must leave it unchanged.
    state.gPointCount = 1000;
    testing_support::ClearLines(main->Pass(), dataset::LineList::Data);
    testing_support::AddLines(main->Pass(), dataset::LineList::Data);  // a line of segment 255
    const QStringList keptBefore = Lines(lstData());
    capture_pages::frmTraceMain& page = Page();
    capture_pages::frmTraceSave& save = Trace(page, kE1, kE2, 0, {kEsc});
    desktop.boxes.clear();
    Forget();

    Click(save.cmdOK);

    ASSERT_EQ(Boxes(), std::vector<desktop::MessageBox>{kSegmentLimit});
    EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmTraceSave"));
    // Nothing was sent, so the refusal comes before the first conversion and before any takeover
    // of the GIS.
    EXPECT_TRUE(PageMessages().empty());
    EXPECT_TRUE(save.isVisible());
    EXPECT_EQ(Lines(lstData()), keptBefore);
    EXPECT_EQ(state.gSegmentCount, 255);
    EXPECT_EQ(state.gPointCount, 1000);
    // The refused segment is still complete in the table, under number 256, so the confirmation
    // stays usable.
    EXPECT_EQ(SegmentPoints(), (std::vector<sis::MapPoint>{kE1.At(), kE2.At()}));

    Click(save.cmdCancel);
    EXPECT_TRUE(LegsOf("RvrSgmntNo. 256").empty());
    // Cancel in the trace dialog is the second step back, after the one that discarded the legs.
    // It brings the page back with the 255 kept segments still ready for Next.
    Click(Up<capture_pages::frmTraceBegin>("frmTraceBegin").cmdCancel);
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_TRUE(page.cmdStart->isEnabled());
    EXPECT_TRUE(page.cmdNext->isEnabled());
}

// One entry is held back for the finishing end point, so a trace that has begun can always be
// ended with Esc.
TEST_F(TracePageTest, ThePointTableStopsAtItsLastEntry)
{
    // From 32764 the start takes entry 32765 and P1 32766, so P2 is refused and the end gets
    // 32767. From 32765 only the two ends fit: the first click is refused, and Enter with its
    // click is refused once more. From 32766 one entry is left, too few for two ends.
    const struct {
        const char* name;
        int pointCount;  // gPointCount before the trace
        std::vector<Input> trace;
        std::vector<sis::MapPoint> points;  // empty: the trace does not start
        int refused;
    } rows[] = {
        {"TheLastClickThatFits", 32764, {On(kP1), On(kP2), kEsc}, {kE1.At(), Plain(kP1), kE2.At()}, 1},
        {"OnlyTheFinishingEndPointFits",
         32765,
         {On(kP1), kEnter, On(kP2), kEsc},
         {kE1.At(), kE2.At()},
         2},
        {"NotEvenBothEndPointsFit", 32766, {}, {}, 1},
    };
    SeedEndPoints(kEndPoints);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.gPointCount = static_cast<std::int16_t>(row.pointCount);
        // The segment counts are emptied, so that the size of 0 checked below proves the refused
        // trace left no entry of its own.
        state.gSegmentPointCount.Empty();
        // The single Yes is for the row that presses Enter. The question is still asked there, and
        // the refusal follows it.
        desktop.boxAnswers = {desktop::BoxAnswer::Yes};
        capture_pages::frmTraceMain& page = Page();
        Start(page, {On(kE1), On(kE2)});
        capture_pages::frmTraceBegin& begin = Choose(0);
        desktop.boxes.clear();
        Forget();
        Script(row.trace);

        Click(begin.cmdStart);

        std::vector<desktop::MessageBox> refusals;
        // The start boxes and the elevation question are shown as well, so only the boxes with the
        // limit's text are picked out.
        for (const desktop::MessageBox& box : Boxes())
            if (box.text == kPointLimit.text)
                refusals.push_back(box);
        EXPECT_EQ(refusals, std::vector<desktop::MessageBox>(static_cast<std::size_t>(row.refused), kPointLimit));
        if (row.points.empty()) {
            // With no room for both ends the dialog stays open, and nothing reaches the GIS.
            EXPECT_TRUE(begin.isVisible());
            EXPECT_TRUE(PageMessages().empty());
            EXPECT_EQ(state.gSegmentPointCount.Size(), 0u);
            EndPass();
            continue;
        }
        EXPECT_EQ(SegmentPoints(), row.points);
        // Both traces fill the table exactly: 32764 + 3 and 32765 + 2 are each 32767.
        EXPECT_EQ(state.gPoints.Size(), kTableLimit);
        Click(Up<capture_pages::frmTraceSave>("frmTraceSave").cmdOK);
        EXPECT_EQ(state.gPointCount, row.pointCount + static_cast<int>(row.points.size()));
        EXPECT_EQ(state.gSegmentCount, 1);
        // The segment count is put back to 0, so the next row again traces number 1 with its own
        // point count.
        state.gSegmentCount = 0;
        EndPass();
    }
}

}  // namespace
}  // namespace capture_test
