/*
 * Drives the wizard through its real pages by keys and clicks, and checks after each move which
 * windows are visible, which pages still exist and how the strip is coloured. The main window
 * starts a pass and hides; the pass holds one page at a time beside the strip, and Esc or Cancel
 * drops both and brings the main window back with its lists kept. StripState gives one letter a
 * step, so a move shows as a changed string. The design test goes without a pass and loads each
 * page alone over a flow that does nothing.
 */
#include "shell_fixture.h"

#include "desktop/placement.h"
#include "desktop/twips.h"
#include "desktop/widget_look.h"
#include "shell/page_flow.h"
#include "wizard_pages.h"
#include "support/pass_lines.h"
#include "support/qt_windows.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace shell_test {
namespace {

using shell::WizardStep;

// The pages that exist, shown or not.
QStringList Pages()
{
    QStringList names;
    // A page closed with deleteLater stays in the top-level list until its deferred delete is
    // handled. Handling those events first, for all receivers, keeps a page already left from
    // being counted. The list comes in no set order, so callers compare it with one name at most.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<shell::WizardPage*>(window) != nullptr)
            names << window->objectName();
    return names;
}

TEST_F(ShellTest, BeginShowsTheStripInTheBottomLeftCornerThenTheOpeningPage)
{
    desktop.screen = {1280, 1024};
    shell::frmMain& main = Home();
    QTest::keyClick(&main, Qt::Key_B, Qt::ControlModifier);

    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(VisibleWindows(), (QStringList{QStringLiteral("frmIndicate"), QStringLiteral("frmOpening")}));
    const double screenHeight = desktop::PixelsToTwips(1024, desktop::LogicalDpi());
    // The strip's top lies 465 twips above the bottom of the screen. At 96 dpi a pixel is 15
    // twips: 1024 pixels are 15360 twips, less 465 is 14895, which is pixel 993.
    EXPECT_EQ(Strip().frameGeometry().topLeft(), QPoint(0, desktop::Pixels(screenHeight - 465)));
    EXPECT_EQ(StripState(), "GWWWWWW");
    ASSERT_EQ(ActiveWindow(), &Page());
    EXPECT_EQ(Page().focusWidget(), Page().cmdNext);
}

// One pass from the opening page to the save page and back and forth, as the user goes.
TEST_F(ShellTest, NextAndBackMoveOnePageAndColourTheStrip)
{
    enum Action { Next, Enter, Back, AltB };
    // Each row starts on the page the row before it ended on, so the rows can't be reordered or
    // dropped singly. Next turns the step left to R and the step reached to G. Back turns the step
    // returned to from R to G and leaves the later one at G: RRGWWWW becomes RGGWWWW. Of the three
    // pages gone back to, only frmCorners comes up with its Next enabled.
    const struct {
        Action action;
        const char* page;
        const char* strip;
        bool nextEnabled;  // as the page comes up
    } rows[] = {
        {Enter, "frmAreaNo", "RGWWWWW", false},
        {Next, "frmCoordinateSystem", "RRGWWWW", false},
        {Back, "frmAreaNo", "RGGWWWW", false},
        {Next, "frmCoordinateSystem", "RRGWWWW", false},
        {Next, "frmCorners", "RRRGWWW", false},
        {Next, "frmEndPointMain", "RRRRGWW", false},
        {AltB, "frmCorners", "RRRGGWW", true},
        {Next, "frmEndPointMain", "RRRRGWW", false},
        {Next, "frmTraceMain", "RRRRRGW", false},
        {Next, "frmSave", "RRRRRRG", true},
        {Back, "frmTraceMain", "RRRRRGG", false},
        {Next, "frmSave", "RRRRRRG", true},
    };
    Home();
    WalkTo(WizardStep::Opening);
    for (const auto& row : rows) {
        // Copied before the action, because the page it names is destroyed by the move; the wait
        // below compares the new page's name with it.
        const QString from = Page().objectName();
        SCOPED_TRACE(from.toStdString() + " to " + row.page);
        switch (row.action) {
        case Next:
            // Most pages come up with Next disabled, and a disabled button ignores a click, so the
            // page's input has to be completed first.
            CaptureDone();
            Click(Page().cmdNext);
            break;
        case Enter: Press(Qt::Key_Return); break;
        case Back: Click(Page().cmdBack); break;
        case AltB: Press(Qt::Key_B, Qt::AltModifier); break;
        }
        // A mnemonic presses its button the way a click looks: a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Page().objectName() != from; }, 1000)) << "the page stays";
        ASSERT_EQ(Page().objectName(), QString::fromLatin1(row.page));
        EXPECT_EQ(StripState(), row.strip);
        EXPECT_EQ(Page().cmdNext->isEnabled(), row.nextEnabled);
        // Sorted because the page's name may fall on either side of the strip's: frmAreaNo comes
        // before frmIndicate, frmSave after it.
        EXPECT_EQ(VisibleWindows(), testing_support::Sorted({QStringLiteral("frmIndicate"), QString::fromLatin1(row.page)}));
        EXPECT_EQ(Pages(), QStringList{QString::fromLatin1(row.page)}) << "the page left is gone";
    }
    EXPECT_EQ(ActiveWindow(), &Page());
    EXPECT_EQ(Page().focusWidget(), Page().cmdNext) << "the save page puts the focus on its Next";
}

TEST_F(ShellTest, EscOrCancelOnAnyPageEndsThePassAsItStands)
{
    shell::frmMain& main = Home();
    // Added once, before the loop: the same four lines must survive all fourteen ended passes.
    testing_support::AddLines(main.Pass(), dataset::LineList::Corners);
    // The steps count from 1 for the opening page to 7 for the save page. The ending page is left
    // out, as it has no Cancel button.
    for (int step = 1; step <= 7; ++step) {
        for (const bool byEsc : {true, false}) {
            SCOPED_TRACE("page " + std::to_string(step) + (byEsc ? ", Esc" : ", Cancel"));
            WalkTo(static_cast<WizardStep>(step));
            // As the pass stands on this page: the sheet number page's Next empties lstData.
            testing_support::ClearLines(main.Pass(), dataset::LineList::Data);
            // Gives exactly one line in each round. Without the clearing, the Cancel round on the
            // opening page would find the Esc round's line still there and count 2.
            testing_support::AddLines(main.Pass(), dataset::LineList::Data);
            state.gAreaColumn = 12;
            // Forgets what start-up and the walk sent, so that Sent() below speaks of the Esc or
            // Cancel alone.
            Forget();
            if (byEsc)
                Press(Qt::Key_Escape);
            else
                Click(Page().cmdCancel);

            EXPECT_EQ(VisibleWindows(), QStringList{QStringLiteral("frmMain")});
            EXPECT_TRUE(main.isEnabled());
            EXPECT_EQ(main.CurrentPass().CurrentPage(), nullptr);
            EXPECT_EQ(main.CurrentPass().CurrentStrip(), nullptr);
            EXPECT_EQ(Pages(), QStringList());
            EXPECT_EQ(main.lstCorners->count(), 4) << "a corner capture's four lines";
            EXPECT_EQ(main.lstData->count(), 1);
            EXPECT_EQ(state.gAreaColumn, 12);
            EXPECT_TRUE(Sent().empty()) << "nothing is asked and nothing goes to the GIS";
            // The window system activates a window some time after it is shown. The next round
            // starts its pass from this window, so it must be active first.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        }
    }
}

TEST_F(ShellTest, ANewPassStartsWithAFreshStripAndPages)
{
    Home();
    // Going as far as the save page colours the strip up to RRRRRRG and completes the sheet number
    // page, so a strip or page kept from this pass would show in the checks below.
    WalkTo(WizardStep::Save);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));

    WalkTo(WizardStep::Opening);
    EXPECT_EQ(StripState(), "GWWWWWW");
    Click(Page().cmdNext);
    EXPECT_EQ(Page().objectName(), QStringLiteral("frmAreaNo"));
    EXPECT_FALSE(Page().cmdNext->isEnabled());
}

// An activation the window system queued for the main window before Begin hid it arrives late.
TEST_F(ShellTest, AnActivationOfTheHiddenMainWindowLeavesThePassAsItIs)
{
    shell::frmMain& main = Home();
    WalkTo(WizardStep::AreaNo);
    ASSERT_FALSE(main.isVisible());

    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once and leaves the event with the caller, so one on the stack will do
    // and its effect can be checked on the next line.
    QApplication::sendEvent(&main, &activate);

    EXPECT_EQ(Pages(), (QStringList{QStringLiteral("frmAreaNo")}));
    EXPECT_TRUE(Page().isVisible());
    EXPECT_FALSE(main.isVisible());
}

// A flow that only holds a strip: enough to make each page and read its design.
class StripOnlyFlow : public shell::PageFlow {
public:
    explicit StripOnlyFlow(desktop::Desktop& desktop) : strip(desktop) {}
    // The moves are empty, so no page is replaced or deleted by the flow, and the test alone
    // decides how long a page lives.
    void Next(WizardStep) override {}
    void Back(WizardStep) override {}
    void Cancel() override {}
    void End() override {}
    // Hands out the member itself, so what a page's Load does to the strip can be read from
    // flow.strip afterwards.
    shell::frmIndicate& Strip() override { return strip; }
    shell::frmIndicate strip;
};

TEST_F(ShellTest, EveryPageHasItsDesign)
{
    const QString back = QStringLiteral("＜ 戻る(&B)"), next = QStringLiteral("次へ ＞"),
                  nextN = QStringLiteral("次へ(&N) ＞"), cancel = QStringLiteral("ｷｬﾝｾﾙ");
    const struct {
        WizardStep step;
        const char* name;
        QString caption;
        QColor background;
        desktop::TwipsSize size;
        std::vector<std::pair<const char*, QString>> buttons;  // the default one first
    } rows[] = {
        {WizardStep::Opening, "frmOpening", QStringLiteral("スタート"), {192, 255, 192}, {4800, 2535},
         {{"cmdNext", next}, {"cmdCancel", cancel}}},
        {WizardStep::AreaNo, "frmAreaNo", QStringLiteral("図郭番号の入力"), {255, 255, 192}, {4335, 1560},
         {{"cmdNext", next}, {"cmdBack", back}, {"cmdCancel", cancel}}},
        {WizardStep::CoordinateSystem, "frmCoordinateSystem", QStringLiteral("地図の座標系の選択"), {255, 192, 255},
         {4545, 1890}, {{"cmdNext", next}, {"cmdBack", back}, {"cmdCancel", cancel}}},
        {WizardStep::Corners, "frmCorners", QStringLiteral("四隅の座標の入力"), {224, 224, 224}, {4815, 2625},
         {{"cmdStart", QStringLiteral("入力開始")}, {"cmdBack", back}, {"cmdNext", nextN}, {"cmdCancel", cancel}}},
        {WizardStep::EndPoints, "frmEndPointMain", QStringLiteral("端点の入力"), {255, 224, 192}, {5730, 3345},
         {{"cmdStart", QStringLiteral("入力開始")}, {"cmdBack", back}, {"cmdNext", nextN}, {"cmdCancel", cancel}}},
        {WizardStep::Trace, "frmTraceMain", QStringLiteral("流路位置データの入力"), {192, 192, 255}, {5160, 4665},
         {{"cmdStart", QStringLiteral("開始")}, {"cmdBack", back}, {"cmdNext", nextN}, {"cmdCancel", cancel}}},
        {WizardStep::Save, "frmSave", QStringLiteral("ファイルに保存"), {192, 255, 255}, {4920, 1785},
         {{"cmdNext", next}, {"cmdBack", back}, {"cmdCancel", cancel}}},
        {WizardStep::Ending, "frmEnding", QStringLiteral("作業の完了"), {0, 192, 0}, {4560, 1650},
         {{"cmdEnd", QStringLiteral("完了")}}},
    };
    shell::frmMain& main = Home();
    // Declared before the pages, which are made with a reference to it, and so destroyed after
    // them.
    StripOnlyFlow flow(desktop);
    EXPECT_EQ(StripStateOf(flow.strip), "WWWWWWW") << "a fresh strip";
    shell::PageContext context{main.Pass(), state, desktop, flow, link};
    const double dpi = desktop::LogicalDpi();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Owned here, as no pass is there to delete it: the page is gone before the next row makes
        // its own.
        std::unique_ptr<shell::WizardPage> page(program::MakePage(row.step, context));
        page->Load();
        EXPECT_EQ(page->objectName(), QString::fromLatin1(row.name));
        EXPECT_EQ(page->windowTitle(), row.caption);
        EXPECT_EQ(desktop::Background(*page), row.background);
        // The table holds twips. At 96 dpi the opening page's 4800 by 2535 come to 320 by 169
        // pixels.
        EXPECT_EQ(page->size(), desktop::Pixels(row.size));
        EXPECT_EQ(page->minimumSize(), page->maximumSize()) << "a fixed border";
        const Qt::WindowFlags flags = page->windowFlags();
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint));
        // The centring is worked out in twips, so the screen goes from pixels to twips and the
        // result back to pixels. Centring in pixels instead could round to a neighbouring one.
        const desktop::TwipsPoint at = desktop::CentredPlacement(desktop::PixelsToTwips(desktop.screen.width(), dpi),
                                                                 desktop::PixelsToTwips(desktop.screen.height(), dpi),
                                                                 row.size.width, row.size.height);
        EXPECT_EQ(page->pos(), QPoint(desktop::Pixels(at.left), desktop::Pixels(at.top)));

        // A button becomes "name=text", with a star added for the default one, as in "cmdEnd=完了*".
        // Comparing whole lists also catches a button too many or a second default.
        QStringList buttons, expected;
        for (const QPushButton* button : page->findChildren<QPushButton*>())
            buttons << button->objectName() + "=" + button->text() + (button->isDefault() ? "*" : "");
        for (std::size_t i = 0; i < row.buttons.size(); ++i)
            expected << QString::fromLatin1(row.buttons[i].first) + "=" + row.buttons[i].second + (i == 0 ? "*" : "");
        // findChildren follows the order in which the page holds its buttons, the table puts the
        // default first; sorting both makes the order irrelevant.
        buttons.sort();
        expected.sort();
        EXPECT_EQ(buttons, expected);
    }
    // One strip served all the rows, so the steps add up. No R appears, because the flow's Next
    // does nothing.
    EXPECT_EQ(StripStateOf(flow.strip), "GGGGGGG") << "each page's Load greys its step";
}

}  // namespace
}  // namespace shell_test
