// The map window as the user and the linked program use it.

#include "map_window_fixture.h"
#include "sample_truth.h"
#include "support/dataset_samples.h"
#include "support/wizard_drawing.h"

#include "image_difference.h"
#include "sis/app/item_painter.h"
#include "sis/app/review_painter.h"
#include "sis/app/settings_dialog.h"
#include "sis/app/settings_store.h"
#include "sis/app/tracing_prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRawFont>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <functional>

namespace sis_test {
namespace {

using sis::UserKey;

// The callers use the result unchecked, and findChild gives null for a name no child has, so the
// object names asked for here (mapScale, promptLine, linkState) must stay those the window gives
// its labels.
QLabel* Label(QWidget& window, const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

// Four by three pixels of 10 map units, white but for pixel (3, 1):
//
//        x: 1000  1010  1020  1030  1040
//   y 2040  +-----+-----+-----+-----+
//           |     |     |     |     |
//   y 2030  +-----+-----+-----+-----+
//           |     |     |     | red |     pixel (3, 1): centre (1035, 2025)
//   y 2020  +-----+-----+-----+-----+
//           |     |     |     |     |
//   y 2010  +-----+-----+-----+-----+
TEST_F(MapWindowTest, AClickOnAPixelReportsWhereItsWorldFilePutsIt)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 1, qRgb(255, 0, 0));
    // The last two numbers of a world file place the centre of the upper-left pixel, not its
    // corner: (1005, 2035) with pixels of 10 puts the corner at (1000, 2040). OpenSheet answers
    // with an empty string when it succeeds and with a message otherwise.
    ASSERT_EQ(window->OpenSheet(WriteSheet(image, "10\n0\n0\n-10\n1005\n2035\n")), QString());
    const double unitsPerPixel = 0.5;  // a scanned pixel is 20 screen pixels
    // The middle of the sheet, which spans 1000 to 1040 by 2010 to 2040; at 0.5 units a pixel it
    // takes 80 x 60 screen pixels.
    Canvas().SetView(QPointF(1020, 2025), unitsPerPixel);

    // Where the red pixel shows, found on the screen rather than from the view.
    const QImage shown = OnScreen();
    // A default QRect is null, and uniting with a null rectangle gives the other one, so the first
    // red pixel starts the box and the later ones widen it.
    QRect red;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == qRgb(255, 0, 0))
                red |= QRect(x, y, 1, 1);
    // Without a red pixel the box has no meaningful centre to click, so the test stops here.
    ASSERT_FALSE(red.isEmpty());

    StartPick();
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, red.center());
    double x = 0, y = 0, z = 0;
    PickPosition(x, y, z);
    // The red box is 20 screen pixels wide, so its middle lies between two pixels and
    // QRect::center() takes one of them. The click is then half a screen pixel off, 0.25 map
    // units, which the tolerance of one screen pixel covers.
    EXPECT_NEAR(x, 1005 + 3 * 10, unitsPerPixel);
    EXPECT_NEAR(y, 2035 - 1 * 10, unitsPerPixel);
    // A click on the bare map has no height to report, so z is 0.
    EXPECT_EQ(z, 0);
}

TEST_F(MapWindowTest, TheSampleOpensWithItsFrameWhereItsGeometrySays)
{
    ASSERT_EQ(window->OpenSheet(SamplePath("sample-sheet.png")), QString());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("sample-sheet.png")));

    const QJsonObject truth = SampleTruth();
    const double scanPixel = truth[QStringLiteral("image")][QStringLiteral("metres_per_pixel")].toDouble();
    for (const QJsonValue corner : truth[QStringLiteral("corners")].toArray()) {
        const QPointF at = MapPosition(corner);
        // At the scan's own resolution one screen pixel covers one scanned pixel, so scaling does
        // not blend the frame's ink with the paper around it.
        Canvas().SetView(at, scanPixel);
        // qGray runs from 0 for black to 255 for white; a value below 90 means that dark ink lies
        // at the corner's position, not blank paper.
        EXPECT_LT(qGray(OnScreen().pixel(PixelAt(at))), 90) << corner[QStringLiteral("name")].toString().toStdString();
    }
}

// The sample sheet's saved pass drawn over the sheet: its segments, and the checker's one finding
// (end point 5 is no segment's end) as a ring on that end point, which tells its message.
TEST_F(MapWindowTest, ASavedDatasetIsDrawnOverItsSheetWithWhatTheCheckerFinds)
{
    ASSERT_EQ(window->OpenSheet(SamplePath("sample-sheet.png")), QString());
    // Hides the fixture's member of the same name for the rest of this test. The directory and the
    // files in it go when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pass.dat"));
    {
        // The block ends the QFile's life, which flushes and closes it, before OpenDataset reads
        // the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(testing_support::SampleSheetPassBytes()));
    }
    const QPointF endPoint5(3750.032, 14978.940);
    Canvas().SetView(endPoint5, 3.175);
    // Both colours are counted before the dataset is opened, so that the counts after it can only
    // come from the review and not from colours already in the scan.
    EXPECT_EQ(CountOnScreen(sis::kReviewSegmentColour), 0);
    EXPECT_EQ(CountOnScreen(sis::kReviewWarningColour), 0);

    ASSERT_EQ(window->OpenDataset(path), QString());
    ASSERT_NE(window->Review(), nullptr);
    EXPECT_EQ(window->Review()->endPoints.size(), 5u);
    EXPECT_GT(CountOnScreen(sis::kReviewWarningColour), 0) << "no ring on end point 5";
    const auto finding = Canvas().ReviewFindingAt(PixelAt(endPoint5));
    // Asks whether there is a finding at all; its value is an index into the review's findings,
    // where 0 is as good as any other.
    ASSERT_TRUE(finding);
    EXPECT_THAT(window->Review()->findings[*finding].finding.message, testing::HasSubstr("5"));
    Canvas().SetView(QPointF(-203.071, 14394.072), 3.175);  // an inner point of segment 2
    EXPECT_GT(CountOnScreen(sis::kReviewSegmentColour), 0) << "segment 2 is not drawn";

    // A file that is no dataset is refused and leaves the review shown as it was.
    const QString garbage = folder.filePath(QStringLiteral("garbage.dat"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a dataset\r\n");
    }
    // The message names the file and the line at which reading stopped, here the first.
    EXPECT_THAT(window->OpenDataset(garbage).toStdString(), testing::HasSubstr("garbage.dat:1:"));
    EXPECT_GT(CountOnScreen(sis::kReviewSegmentColour), 0);

    // The action is looked up by its full menu text, with the ampersand that marks its shortcut
    // letter. Changing the text leaves the pointer null and ends the test at the assertion below.
    QAction* close = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Close d&ataset"))
            close = action;
    ASSERT_NE(close, nullptr);
    close->trigger();
    EXPECT_EQ(window->Review(), nullptr);
    EXPECT_EQ(CountOnScreen(sis::kReviewSegmentColour), 0);
}

TEST_F(MapWindowTest, ASheetDroppedOnTheWindowOpens)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QMimeData files;
    // With pixels of 1 unit and the first centre at (0.5, 7.5), the 8 x 8 image covers exactly 0
    // to 8 both ways, the rectangle the view must contain at the end.
    files.setUrls({QUrl::fromLocalFile(WriteSheet(image, "1\n0\n0\n-1\n0.5\n7.5\n"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // A window that does not accept the entering drag would get no drop from a real drag, so
    // sending the drop regardless would prove nothing.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns once the window has handled the drop. The event loop has not run again by
    // the next check, so the progress bar must have been shown by the drop handler itself.
    QApplication::sendEvent(window.get(), &drop);
    // Read in the background, its progress shown meanwhile.
    EXPECT_TRUE(window->findChild<QProgressBar*>(QStringLiteral("sheetProgress"))->isVisible());
    // Waits up to 6000 times 10 ms, about a minute, and stops as soon as the sheet is in. qWait
    // keeps the event loop running meanwhile, so the window can go on handling events while the
    // sheet is read.
    for (int i = 0; i < 6000 && window->SheetLoading(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(window->SheetLoading());
    EXPECT_FALSE(window->findChild<QProgressBar*>(QStringLiteral("sheetProgress"))->isVisible());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("sheet.png")));
    EXPECT_TRUE(Canvas().View().VisibleMap().contains(QRectF(0, 0, 8, 8))) << "the view does not fit the new sheet";
}

// One point item, stored at a position no click on the bare map could report (finer than the
// millimetre and with a height), and a snapping distance of 10 pixels:
//
//      . . . . . . o . . . . . .      o the point item
//            |<-10 px->|              a click 3 px away takes the item's position,
//                                     one 15 px away its own
TEST_F(MapWindowTest, ACloseClickReportsThePointItemsStoredPositionExactly)
{
    const sis::MapPoint stored{1234.567890123, -9876.54321, 321.25};
    ExecuteAll(testing_support::EndPointMarkCommands({stored.x, stored.y, stored.z}));
    // At 2 units a pixel the snapping distance of 10 pixels is 20 map units: the first click, 6
    // units away, is inside it and the second, 30 units away, is outside.
    Canvas().SetView(QPointF(stored.x, stored.y), 2);
    const double pixel = Canvas().View().UnitsPerPixel();

    StartPick();
    MoveTo(QPointF(stored.x + 3 * pixel, stored.y));
    EXPECT_TRUE(Canvas().SnapTarget()) << "no 'Point' beside the item";
    ClickAt(QPointF(stored.x + 3 * pixel, stored.y));
    double x = 0, y = 0, z = 0;
    PickPosition(x, y, z);
    // Compared for equality and not nearness: the item's own coordinates must come back with every
    // digit and with the height 321.25, so neither the pixel clicked nor any rounding may enter
    // them.
    EXPECT_EQ(sis::MapPoint(x, y, z), stored);

    StartPick();
    MoveTo(QPointF(stored.x + 15 * pixel, stored.y));
    EXPECT_FALSE(Canvas().SnapTarget());
    ClickAt(QPointF(stored.x + 15 * pixel, stored.y));
    PickPosition(x, y, z);
    // A click on the bare map is only as fine as the mouse, which names a whole pixel, hence the
    // tolerance of one pixel here against the equality above.
    EXPECT_NEAR(x, stored.x + 15 * pixel, pixel);
    EXPECT_EQ(z, 0);
}

// One key and the pick type it must answer with. The name labels the case in the test's name and
// in failure messages.
struct PickKeyCase {
    const char* name;
    int key;
    gislink::PickType type;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const PickKeyCase& c, std::ostream* out) { *out << c.name; }

class MapWindowPickKey : public MapWindowTest, public testing::WithParamInterface<PickKeyCase> {};

TEST_P(MapWindowPickKey, AnswersAPickAndNothingElse)
{
    // Pressed first with no pick waiting, to show that the key is ignored then; the same key is
    // pressed again below once a pick waits.
    Press(GetParam().key);
    EXPECT_EQ(userInputs, 0) << "a key with no pick waiting reached the engine";

    QLineEdit elsewhere;  // the program's window, say, has the focus when it asks
    elsewhere.show();
    elsewhere.activateWindow();
    // A widget becomes the application's focus widget only in the active window, so the activation
    // has to be complete before the focus is set and checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    elsewhere.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
    StartPick();
    // Starting a pick must bring the map window to the front and give the canvas the focus;
    // otherwise the user's Esc or Enter would go to the other window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), &Canvas());
    EXPECT_EQ(Canvas().cursor().shape(), Qt::CrossCursor);

    Press(GetParam().key);
    EXPECT_FALSE(engine.PickWaiting());
    EXPECT_EQ(gislink::NumericValue(TypeArg()), static_cast<double>(GetParam().type));
    // A key answers the pick without a position, so the position argument is empty and only the
    // type tells what happened.
    EXPECT_EQ(ArgPos(), "");
    EXPECT_NE(Canvas().cursor().shape(), Qt::CrossCursor);
}

// Return and the keypad's Enter are different keys in Qt but answer with the same pick type. The
// names become part of the test names, so they must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, MapWindowPickKey,
                         testing::Values(PickKeyCase{"Esc", Qt::Key_Escape, gislink::PickType::Esc},
                                         PickKeyCase{"Return", Qt::Key_Return, gislink::PickType::Enter},
                                         PickKeyCase{"KeypadEnter", Qt::Key_Enter, gislink::PickType::Enter},
                                         PickKeyCase{"Backspace", Qt::Key_Backspace, gislink::PickType::TakeBack}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapWindowTest, ArrowKeysPanOnlyWhenNoPickWaits)
{
    const QPointF start = Canvas().View().Centre();
    Press(Qt::Key_Right);
    EXPECT_GT(Canvas().View().Centre().x(), start.x());
    Press(Qt::Key_Left);
    // Equality is meant: the step left must undo the step right exactly.
    EXPECT_EQ(Canvas().View().Centre(), start);

    StartPick();
    Press(Qt::Key_Right);
    EXPECT_EQ(Canvas().View().Centre(), start);
    // An arrow key is no answer to a pick: the view stays put and the pick goes on waiting.
    EXPECT_TRUE(engine.PickWaiting());
}

TEST_F(MapWindowTest, TheWheelZoomsAboutTheCursor)
{
    const QPoint cursor(120, 90);
    const QPointF under = Canvas().View().MouseToMap(cursor);
    const QString scale = Label(*window, "mapScale")->text();
    // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user, which
    // must zoom in.
    QWheelEvent wheel(cursor, Canvas().mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Canvas(), &wheel);
    EXPECT_LT(Canvas().View().UnitsPerPixel(), 10);
    // The map position under the cursor is the fixed point of the zoom. The cursor's pixel is read
    // with MouseToMap before and after, so the same pixel centre is compared.
    EXPECT_NEAR(Canvas().View().MouseToMap(cursor).x(), under.x(), 1e-9);
    EXPECT_NEAR(Canvas().View().MouseToMap(cursor).y(), under.y(), 1e-9);
    EXPECT_NE(Label(*window, "mapScale")->text(), scale);
}

TEST_F(MapWindowTest, DrawnItemsGoAsTheEngineDeletesThem)
{
    // Two end points in the working overlay and the two legs of a segment between them.
    testing_support::WizardDrawing wizard;
    wizard.AddEndPoint({0, 0, 0});
    wizard.AddEndPoint({1500, -400, 0});
    wizard.EndEndPoints();
    // End points are numbered from 1 in the order they were added, so this segment runs from (0,
    // 0) to (1500, -400), and the click below gives it a bend.
    wizard.BeginSegment(1, 2);
    wizard.ClickPoint({1000, 600, 0});
    wizard.FinishSegment();
    ExecuteAll(wizard.Commands());
    Execute(CommandText("GISREDRAW ", std::int16_t{0}));
    EXPECT_GT(CountOnScreen(sis::kEndPointColour), 0);
    EXPECT_GT(CountOnScreen(sis::kLineColour), 0);

    // Empties the wizard's record, so that Commands() holds only what discarding the segment
    // sends. Otherwise the drawing commands would be executed a second time.
    wizard.ClearRecord();
    wizard.DiscardSegment();
    ExecuteAll(wizard.Commands());
    // No redraw command was sent after the deletion: the window must repaint by itself where the
    // legs were, while the end points' marks stay.
    EXPECT_EQ(CountOnScreen(sis::kLineColour), 0) << "the legs are still shown";
    EXPECT_GT(CountOnScreen(sis::kEndPointColour), 0);

    wizard.ClearRecord();
    wizard.RemoveWorkOverlay();
    ExecuteAll(wizard.Commands());
    EXPECT_EQ(CountOnScreen(sis::kEndPointColour), 0) << "the working overlay's marks are still shown";
}

// Each change repaints only what it touched, and a pan moves what was drawn and draws only
// what it uncovers; what shows must be what drawing everything again shows: legs crossing one
// another and the marks, legs taken back over a mark, pans by keys and by the mouse with lines
// across the edges, a mark's removal.

TEST_F(MapWindowTest, RepairedPartsShowWhatDrawingEverythingAgainShows)
{
    // Sets the view to the centre and scale it already has, so that the same map is drawn afresh.
    // The centre is taken from width and height halved as doubles; with an odd size such as 801,
    // halving as integers would move the view by half a pixel and every comparison would fail.
    const auto drawnWhole = [this] {
        Canvas().SetView(Canvas().View().MapToScreenTransform().inverted().map(QPointF(Canvas().width() / 2.0,
                                                                                         Canvas().height() / 2.0)),
                         Canvas().View().UnitsPerPixel());
        return OnScreen();
    };
    using Wizard = testing_support::WizardDrawing;
    Wizard wizard;
    // Makes a step that records what the wizard does and executes only that. The wizard is held by
    // reference, so each step builds on the drawing before it; the step itself is copied, because
    // it runs later, in the loop at the end.
    const auto drawing = [this, &wizard](std::function<void(Wizard&)> step) {
        return [this, &wizard, step] {
            wizard.ClearRecord();
            step(wizard);
            // A step without commands would leave the screen as it was, and its comparison would
            // pass without testing anything. The assertion leaves only this lambda; the loop goes
            // on with the next step.
            ASSERT_FALSE(wizard.Commands().empty()) << "the step drew nothing";
            ExecuteAll(wizard.Commands());
        };
    };
    // Drags with the right button in two moves, so that the second move shifts a picture the first
    // one has already moved.
    const auto drag = [this](QPoint by) {
        return [this, by] {
            const QPoint from(Canvas().width() / 2, Canvas().height() / 2);
            QTest::mousePress(&Canvas(), Qt::RightButton, {}, from);
            QTest::mouseMove(&Canvas(), from + by / 2);
            QTest::mouseMove(&Canvas(), from + by);
            QTest::mouseRelease(&Canvas(), Qt::RightButton, {}, from + by);
        };
    };
    // Checks that the scale really changed, since a zoom that did nothing would also show equal
    // pictures.
    const auto zoomed = [this](const char* how, std::function<void()> zoom) {
        return [this, how, zoom] {
            const double before = Canvas().View().UnitsPerPixel();
            zoom();
            EXPECT_NE(Canvas().View().UnitsPerPixel(), before) << how << " did not zoom";
        };
    };
    const auto wheel = [this] {
        // Away from the canvas's middle, so that zooming about the cursor moves the view's centre
        // as well. The delta of 240 is two notches.
        const QPoint at(Canvas().width() / 3, Canvas().height() / 4);
        QWheelEvent event(at, Canvas().mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Canvas(), &event);
    };
    // Two segments between two end points, the second crossing the first and taken back over the
    // mark it starts from; pans by keys and by the mouse, legs past the canvas's edges after them,
    // a zoom in and out and a resize with legs drawn and taken back after them, the second segment
    // discarded; last a long segment is traced and the working overlay goes.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"the first end point", drawing([](Wizard& w) { w.AddEndPoint({-500, -300, 0}); })},
        {"the second end point", drawing([](Wizard& w) { w.AddEndPoint({-20, 10, 0}); })},
        {"a segment begun",
         drawing([](Wizard& w) { w.EndEndPoints(); w.BeginSegment(1, 2); w.ClickPoint({400, 200, 0}); })},
        {"the segment kept", drawing([](Wizard& w) { w.FinishSegment(); w.KeepSegment(); })},
        {"a segment across it",
         drawing([](Wizard& w) { w.BeginSegment(2, 1); w.ClickPoint({-400, 250, 0}); w.ClickPoint({450, -250, 0}); })},
        {"a point taken back", drawing([](Wizard& w) { w.TakeBackPoint(); })},
        {"panned by the left arrow", [this] { Press(Qt::Key_Left); }},
        {"panned by the down arrow", [this] { Press(Qt::Key_Down); }},
        {"dragged", drag(QPoint(-37, 23))},
        {"legs past the canvas's edges",
         drawing([](Wizard& w) { w.ClickPoint({3000, -150, 0}); w.ClickPoint({-3000, 100, 0}); })},
        {"a point taken back after the pans", drawing([](Wizard& w) { w.TakeBackPoint(); })},
        {"dragged back", drag(QPoint(50, -11))},
        {"zoomed in by the wheel", zoomed("the wheel", wheel)},
        {"a point after the zoom", drawing([](Wizard& w) { w.ClickPoint({-100, 40, 0}); })},
        {"a point taken back after the zoom", drawing([](Wizard& w) { w.TakeBackPoint(); })},
        {"zoomed out by the minus key", zoomed("the minus key", [this] {
             Press(Qt::Key_Minus);
             Press(Qt::Key_Minus);
             Press(Qt::Key_Minus);
         })},
        {"the window resized", [this] {
             const QSize before = Canvas().size();
             // Wider by 130 and lower by 90, so that the canvas gains a strip on one side and
             // loses one on the other. The events are processed before the size is read, because
             // the layout passes the new size on to the canvas through them.
             window->resize(window->width() + 130, window->height() - 90);
             QApplication::processEvents();
             EXPECT_NE(Canvas().size(), before) << "the canvas kept its size";
         }},
        {"a point after the resize", drawing([](Wizard& w) { w.ClickPoint({300, -90, 0}); })},
        {"the segment discarded", drawing([](Wizard& w) { w.DiscardSegment(); })},
        {"a redraw", [this] { ExecuteAll({CommandText("GISREDRAW ", std::int16_t{0})}); }},
        // More legs than the window takes out one by one: the overlay's removal places the
        // items left again.
        {"a segment of 2,500 legs", drawing([](Wizard& w) {
             w.BeginSegment(1, 2);
             // Lays the points out in 50 rows of 50: x runs from -450 to -450 + 49 * 18 = 432 and
             // y from -280 to -280 + 49 * 11 = 259. Between rows the line runs back across the
             // whole block.
             for (int i = 0; i < 2500; ++i)
                 w.ClickPoint({-450.0 + (i % 50) * 18, -280.0 + (i / 50) * 11, 0});
         })},
        {"the overlay removed", drawing([](Wizard& w) { w.RemoveWorkOverlay(); })},
    };
    Canvas().SetView(QPointF(0, 0), 2);
    // Paints the empty view once, so that the first step has to repair a picture already on the
    // screen and is not part of the first full drawing.
    OnScreen();
    for (const auto& [step, act] : steps) {
        act();
        // Must be taken before drawnWhole(), which replaces the picture on the screen. The full
        // drawing is then what the next step starts from, so a wrong repair is reported under the
        // step that made it and is not carried on to later ones.
        const QImage repaired = OnScreen();
        // Not one pixel may differ; even a line's soft edge cut at the border of a repaired part
        // counts.
        EXPECT_EQ(LargestDifference(repaired, drawnWhole()), 0) << "after " << step;
    }
}

TEST_F(MapWindowTest, ThePromptLineShowsTheProgramsTextInAFontThatHasItsGlyphs)
{
    const QString prompt = QStringLiteral("図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞");
    Execute(CommandText("GISPROMPT ", prompt.toStdString()));
    QLabel* line = Label(*window, "promptLine");
    EXPECT_EQ(line->text(), prompt);
    // QRawFont stands for one actual font, without the substitutes Qt would quietly take for
    // missing glyphs, so the check below is about the font the label really uses.
    const QRawFont font = QRawFont::fromFont(line->font());
    // Goes through the UTF-16 units one at a time, which is enough because each character of this
    // prompt is a single unit.
    for (const QChar ch : prompt)
        EXPECT_TRUE(font.supportsCharacter(ch)) << "no glyph for U+" << std::hex << int{ch.unicode()} << " in "
                                                << font.familyName().toStdString();
    EXPECT_GE(line->height(), line->fontMetrics().height());

    // An empty prompt clears the line and does not leave the last text standing.
    Execute(CommandText("GISPROMPT ", ""));
    EXPECT_EQ(line->text(), QString());
}

TEST_F(MapWindowTest, ClicksAreNotTakenWhileAProgramHasTheGisTakenOver)
{
    // The fixture looks window handles up in this map, so this entry supplies the name the label
    // must show for handle 5.
    programs[5] = QStringLiteral("frmListCaps");
    engine.TakeOver(5);
    EXPECT_EQ(Label(*window, "linkState")->text(), QStringLiteral("Taken over by frmListCaps"));
    ClickAt(QPointF(0, 0));
    EXPECT_EQ(userInputs, 0);

    engine.Release(1);
    EXPECT_EQ(Label(*window, "linkState")->text(), QStringLiteral("Free"));
    ClickAt(QPointF(0, 0));
    // No pick waits here, yet the click counts as user input once the GIS is free, unlike the keys
    // in AnswersAPickAndNothingElse, which are dropped without a pick.
    EXPECT_EQ(userInputs, 1);
}

TEST_F(MapWindowTest, ApplicationsMenuPostsTheClickToAProgramsWindowAgain)
{
    std::vector<std::pair<sis::WindowHandle, std::uint32_t>> posted;
    // Collects the messages in place of posting them, so the test can compare the full list with
    // the one click it expects.
    engine.SetPostMessageHook([&posted](sis::WindowHandle w, std::uint32_t m) { posted.emplace_back(w, m); });
    engine.Settings().autoOpen = false;
    programs[77] = QStringLiteral("frmListCaps");
    engine.Advertise(77);
    engine.Advertise(78);  // its program has ended since

    auto* menu = window->findChild<QMenu*>(QStringLiteral("applicationsMenu"));
    QMenuBar* bar = window->menuBar();
    // Opened with a real click on the menu bar. The entries are looked at only after the menu is
    // up, and of the two advertised windows just the one still in the programs map may be listed.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* program = menu->actions().front();
    EXPECT_EQ(program->text(), QStringLiteral("frmListCaps"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(program).center());

    EXPECT_THAT(posted, testing::ElementsAre(std::pair{sis::WindowHandle{77}, sis::Engine::kButtonClick}));
}

// Acts on the settings dialog once it is up, from inside its own loop.
void WithSettingsDialog(std::function<void(sis::SettingsDialog&)> act)
{
    // Must be called before the dialog is opened, because opening it does not return until it is
    // closed. The timer fires inside the dialog's loop; if no settings dialog is active yet, the
    // function sets another timer of 10 ms and tries again.
    QTimer::singleShot(10, [act] {
        auto* dialog = qobject_cast<sis::SettingsDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return WithSettingsDialog(act);
        act(*dialog);
    });
}

void OpenSettings(sis::MapWindow& window)
{
    // Triggers the first action with this text and returns only when the dialog has been closed,
    // so the callers check the results directly afterwards.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("&Settings..."))
            return action->trigger();
    ADD_FAILURE() << "no Settings menu entry";
}

TEST_F(MapWindowTest, SettingsTakeEffectAtOnceAndAreKept)
{
    WithSettingsDialog([](sis::SettingsDialog& dialog) {
        auto* datum = dialog.findChild<QComboBox*>(QStringLiteral("japanDatum"));
        // Matched by its beginning, so the rest of the entry's text may change.
        datum->setCurrentIndex(datum->findText(QStringLiteral("Tokyo"), Qt::MatchStartsWith));
        dialog.findChild<QSpinBox*>(QStringLiteral("snapPixels"))->setValue(20);
        // A click flips the box and does not set it, so the expectation of false below rests on
        // the box being ticked when the dialog opens.
        QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("autoOpen")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    OpenSettings(*window);

    EXPECT_EQ(engine.Settings().conversions.japanDatum, crs::JapanDatum::Tokyo);
    EXPECT_FALSE(engine.Settings().autoOpen);
    // The engine takes its snapping distance in map units, so the 20 pixels are multiplied by the
    // view's scale. After the change to 3 units a pixel it must be 60 without the dialog being
    // opened again.
    EXPECT_DOUBLE_EQ(engine.Settings().snapDistance, 20 * Canvas().View().UnitsPerPixel());
    Canvas().SetView(Canvas().View().Centre(), 3);
    EXPECT_DOUBLE_EQ(engine.Settings().snapDistance, 20 * 3.0) << "snapping follows the zoom";

    // A second QSettings on the same file, as the next start would open it; what was changed only
    // in the engine would not show up here.
    QSettings reread(store->fileName(), QSettings::IniFormat);
    const sis::MapSettings kept = sis::LoadMapSettings(reread);
    EXPECT_EQ(kept.japanDatum, crs::JapanDatum::Tokyo);
    EXPECT_EQ(kept.snapPixels, 20);
    EXPECT_FALSE(kept.autoOpen);
}

TEST_F(MapWindowTest, SettingsRefuseATransverseMercatorProjCannotMake)
{
    // A copy, so that the comparison at the end is with the text as it was before the dialog.
    const std::string before = engine.Settings().conversions.transverseMercator;
    bool stayedOpen = false;
    WithSettingsDialog([&stayedOpen](sis::SettingsDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("transverseMercator"))->setText(QStringLiteral("+proj=nonsense"));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        stayedOpen = dialog.isVisible();
        // The refused OK leaves the dialog's loop running, so it has to be closed here or
        // OpenSettings would never return. stayedOpen is read before that, while it still tells
        // what OK did.
        dialog.reject();
    });
    OpenSettings(*window);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(engine.Settings().conversions.transverseMercator, before);
}

}  // namespace
}  // namespace sis_test

namespace sis_test {
namespace {

// Tracing mode on the sample sheet: T and the toolbar's action turn it on and off, the prompt
// line says so, the course a click would trace follows the cursor dashed, a click answers the
// waiting pick with the course's first point and queues the rest, and a click near a frame
// corner lands on it and numbers it.
TEST_F(MapWindowTest, TracingModeAnswersAPickWithTheCourseOnTheScanAndShowsIt)
{
    ASSERT_EQ(window->OpenSheet(SamplePath("sample-sheet.png")), QString());
    ASSERT_TRUE(engine.CanTrace());
    ASSERT_TRUE(engine.Frame());
    const QJsonObject truth = SampleTruth();
    const QJsonArray river = truth[QStringLiteral("segments")].toArray()[4][QStringLiteral("vertices")].toArray();
    // Vertices 5 and 10 of the river, each stored as an [x, y] pair: the trace is to run from one
    // to the other along the drawn line, and the view is centred halfway between them.
    const QPointF from(river[5][0].toDouble(), river[5][1].toDouble()), to(river[10][0].toDouble(), river[10][1].toDouble());
    Canvas().SetView((from + to) / 2, 3);
    Execute(CommandText("GISPROMPT ", "クリックして下さい"));
    QLabel* line = Label(*window, "promptLine");

    // The first point is given with tracing still off. It and the leg drawn to it, from 20 units
    // to the west, are what the course traced below starts from.
    StartPick();
    ClickAt(from);
    // The program draws a leg to the point, as the wizard's trace does.
    Execute(CommandText("GISMOVETO ", from.x() - 20, from.y(), 0.0));
    Execute(CommandText("GISLINETO ", from.x(), from.y(), 0.0));
    Press(Qt::Key_T);
    EXPECT_TRUE(window->Tracing());
    EXPECT_EQ(line->text(), QStringLiteral("[Tracing] クリックして下さい"));

    StartPick();
    const QColor preview(0, 90, 255);
    // Waiting for a pick shows no course yet; one appears only after the cursor has moved.
    EXPECT_EQ(CountOnScreen(preview), 0);
    MoveTo(to);
    // Lets the event loop run for a while before the preview is looked for, as it need not be on
    // the screen the moment the mouse moves.
    QTest::qWait(120);
    EXPECT_GT(CountOnScreen(preview), 20) << "the course to the cursor, dashed";
    ClickAt(to);
    EXPECT_FALSE(engine.PickWaiting());
    EXPECT_GT(engine.Queue().Size(), 5u) << "the course's further points wait for the next picks";
    double x = 0, y = 0, z = 0;
    PickPosition(x, y, z);
    // The two bounds together say that the course advances in short steps: its first point is
    // within 60 units of the last one given, but more than 1 away, so that point is not simply
    // repeated.
    EXPECT_LT(std::hypot(x - from.x(), y - from.y()), 60) << "the first point after the last one given";
    EXPECT_GT(std::hypot(x - from.x(), y - from.y()), 1);
    EXPECT_EQ(CountOnScreen(preview), 0) << "no preview while no pick waits";
    // No pick waits at this moment, so this Esc acts on the queued points and not as an answer.
    Press(Qt::Key_Escape);
    EXPECT_TRUE(engine.Queue().Empty()) << "Esc drops the rest";

    // The lower-left corner, clicked a little off: the pick gets the frame's corner.
    const sis::MapPoint corner = engine.Frame()->corners[0];
    Canvas().SetView(QPointF(corner.x, corner.y), 3);
    // T switched the mode on and the toolbar's action switches it off, so both must work on the
    // same state. The corner below is therefore clicked with tracing off and must still be found.
    window->findChild<QAction*>(QStringLiteral("traceAction"))->trigger();
    EXPECT_FALSE(window->Tracing());
    EXPECT_EQ(line->text(), QStringLiteral("クリックして下さい"));
    StartPick();
    // About 7.8 map units from the corner, which is between 2 and 3 screen pixels at this scale.
    ClickAt(QPointF(corner.x + 6, corner.y - 5));
    PickPosition(x, y, z);
    // Allows half a unit in the third decimal, so the position may have been rounded to three
    // decimals but cannot be the place clicked.
    EXPECT_NEAR(x, corner.x, 0.0005);
    EXPECT_NEAR(y, corner.y, 0.0005);
    EXPECT_TRUE(engine.Trail().CornersClicked()[0]);
}

TEST(TracingPromptTest, ThePromptLineSaysTracingAndWhenEscFinishesTheSegment)
{
    const struct {
        // The second flag matters only together with the first: the row with tracing off and the
        // run stopped short shows the bare prompt.
        bool on, shortOfMark;
        QString line;
    } rows[] = {
        {false, false, QStringLiteral("点をクリック")},
        {false, true, QStringLiteral("点をクリック")},
        {true, false, QStringLiteral("[Tracing] 点をクリック")},
        {true, true, QStringLiteral("[Tracing] 点をクリック  — the run stopped short of the end point: Esc finishes the segment there")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(sis::PromptLineText("点をクリック", {row.on, row.shortOfMark}), row.line);
}

}  // namespace
}  // namespace sis_test
