/*
 * The main window is driven as a user would, by menu, key and close box, and checked against its
 * design and its effects. `Home` gives the window, `state` is the work state it shares with the
 * tests, and `Sent` returns the commands that went out to the GIS. Tests of enabling first set
 * items, lines and flags to a known start, then let the window's own Activate or click handler
 * change them. The last tests run both ways of leaving the program through the same checks.
 */
#include "shell_fixture.h"

#include "dataset/pass_model.h"
#include "desktop/placement.h"
#include "desktop/twips.h"
#include "support/pass_lines.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include <optional>

namespace shell_test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ShellTest, TheMainWindowIsPlacedByTheRuleOnTheDesktopsScreen)
{
    // Set before `Home`, so that the window is placed for this screen size.
    desktop.screen = {1024, 768};
    shell::frmMain& main = Home();
    const double dpi = desktop::LogicalDpi();
    // The expected place is worked out in twips and turned into pixels afterwards. At 96 dpi a
    // pixel is 15 twips, so the screen is 15360 by 11520 and the window 472 by 390 pixels.
    const desktop::TwipsPoint at = desktop::CentredPlacement(desktop::PixelsToTwips(1024, dpi),
                                                             desktop::PixelsToTwips(768, dpi), 7080, 5850);
    // The position is that of the frame, title bar included, while the size checked next is that
    // of the window without its frame.
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(desktop::Pixels(at.left), desktop::Pixels(at.top)));
    EXPECT_EQ(main.size(), desktop::Pixels(desktop::TwipsSize{7080, 5850}));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Sorvanta"));
    EXPECT_FALSE(main.windowIcon().isNull());
    const Qt::WindowFlags flags = main.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}

// Each list's height holds whole lines of its font: the four corners show at once, without a
// scroll bar, and no list shows half a line at its foot.
TEST_F(ShellTest, TheListsShowWholeLines)
{
    shell::frmMain& main = Home();
    const struct {
        QListWidget* list;
        int lines;  // what its height holds
    } rows[] = {{main.lstCorners, 4}, {main.lstEndPnt, 7}, {main.lstData, 18}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.list->objectName().toStdString());
        // One line more than should fit, so that the list is overfull while its last whole line is
        // measured.
        for (int n = 0; n < row.lines + 1; ++n)
            row.list->addItem(QStringLiteral("   1 135.50000000 34.75000000 12.30        5 "));
        QApplication::processEvents();
        const int viewport = row.list->viewport()->height();
        const QRect last = row.list->visualItemRect(row.list->item(row.lines - 1));
        EXPECT_LE(last.bottom(), viewport - 1) << "line " << row.lines << " is cut";
        EXPECT_GE(last.height(), QFontMetrics(row.list->font()).ascent()) << "rows too low for their text";
        // What is left below the last whole line must be less than a line; a full line's height
        // there would mean the list holds more than the table says.
        EXPECT_LT(viewport - 1 - last.bottom(), last.height()) << "room for another line, shown in half";
        // `takeItem` hands the item over to the caller, who must delete it. The list then holds
        // exactly the lines it should show without scrolling.
        delete row.list->takeItem(row.lines);
        QApplication::processEvents();
        EXPECT_EQ(row.list->verticalScrollBar()->maximum(), 0) << "a scroll bar for lines the list holds";
        row.list->clear();
    }
}

TEST_F(ShellTest, MenusAsDesigned)
{
    shell::frmMain& main = Home();
    // The items as they stand before any pass has begun. An empty key sequence means that the item
    // has no shortcut, and the separators are checked by name like the rest.
    const struct {
        QAction* item;
        const char* name;
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    } rows[] = {
        {main.mnuFile->menuAction(), "mnuFile", QStringLiteral("ﾌｧｲﾙ(&F)"), {}, true},
        {main.mnuFileBegin, "mnuFileBegin", QStringLiteral("入力開始(&B)"), QKeySequence(Qt::CTRL | Qt::Key_B), true},
        // A main window that keeps no journal (as here) has no unfinished pass to offer.
        {main.mnuFileResume, "mnuFileResume", QStringLiteral("中断した入力の再開(&R)"), {}, false},
        {main.mnuFileOpen, "mnuFileOpen", QStringLiteral("開く…"), QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {main.mnuFileSave, "mnuFileSave", QStringLiteral("保存…"), QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {main.mnuFileSep1, "mnuFileSep1", QString(), {}, true},
        {main.mnuFileClearData, "mnuFileClearData", QStringLiteral("ﾃﾞｰﾀのｸﾘｱ(&C)"), {}, false},
        {main.mnuFileClearOverlay, "mnuFileClearOverlay", QStringLiteral("作業用ｵｰﾊﾞｰﾚｲの削除(&O)"), {}, false},
        {main.mnuFileSep2, "mnuFileSep2", QString(), {}, true},
        {main.mnuFileExit, "mnuFileExit", QStringLiteral("終了(&X)"), {}, true},
        {main.mnuEdit->menuAction(), "mnuEdit", QStringLiteral("修正(&E)"), {}, true},
        {main.mnuEditAddSegments, "mnuEditAddSegments", QStringLiteral("河道の追加…"), {}, false},
        {main.mnuEditRetrace, "mnuEditRetrace", QStringLiteral("選んだ河道のﾄﾚｰｽのやり直し…"), {}, false},
        {main.mnuEditDeleteSegment, "mnuEditDeleteSegment", QStringLiteral("選んだ河道の削除"), {}, false},
        {main.mnuEditEndPoint, "mnuEditEndPoint", QStringLiteral("選んだ端点の位置情報・標高…"), {}, false},
        {main.mnuEditMoveEndPoint, "mnuEditMoveEndPoint", QStringLiteral("選んだ端点の移動"), {}, false},
        {main.mnuHelp->menuAction(), "mnuHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"), {}, true},
        {main.mnuHelpAbout, "mnuHelpAbout", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // For the three menus the name is read from the menu's action, not from the `QMenu`
        // itself.
        EXPECT_EQ(row.item->objectName(), QString::fromLatin1(row.name));
        EXPECT_EQ(row.item->text(), row.caption);
        EXPECT_EQ(row.item->shortcut(), row.shortcut);
        EXPECT_EQ(row.item->isEnabled(), row.enabled);
    }
    const QList<QAction*> file = main.mnuFile->actions();
    // The table above checks the items one by one; this fixes their order and that the menu holds
    // no others.
    EXPECT_EQ(file, (QList<QAction*>{main.mnuFileBegin, main.mnuFileResume, main.mnuFileOpen, main.mnuFileSave,
                                     main.mnuFileSep1, main.mnuFileClearData, main.mnuFileClearOverlay,
                                     main.mnuFileSep2, main.mnuFileExit}));
    EXPECT_TRUE(main.mnuFileSep1->isSeparator() && main.mnuFileSep2->isSeparator());
    EXPECT_EQ(main.menuBar()->actions(), (QList<QAction*>{main.mnuFile->menuAction(), main.mnuEdit->menuAction(),
                                                          main.mnuHelp->menuAction()}));
}

// What the main window's Activate enables after a pass, from what the pass left.
TEST_F(ShellTest, ActivateEnablesClearDataAndDeleteOverlayFromWhatIsThere)
{
    shell::frmMain& main = Home();
    // Lines in any one of the three lists are enough for the first item, and the overlay flag
    // alone decides the second, so each row sets a single cause.
    const struct {
        const char* name;
        std::optional<dataset::LineList> list;  // gets one line, or none
        bool workOverlay;
        bool clearData, clearOverlay;
    } rows[] = {
        {"nothing stored", std::nullopt, false, false, false},
        {"a corner line", dataset::LineList::Corners, false, true, false},
        {"an end point line", dataset::LineList::EndPoints, false, true, false},
        {"a segment line", dataset::LineList::Data, false, true, false},
        {"the working overlay", std::nullopt, true, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts with no lines and both items disabled, so an item found enabled later
        // was enabled by Activate.
        main.Pass().ClearLines();
        main.mnuFileClearData->setEnabled(false);
        main.mnuFileClearOverlay->setEnabled(false);

        QTest::keyClick(&main, Qt::Key_B, Qt::ControlModifier);
        if (row.list)
            testing_support::AddLines(main.Pass(), *row.list);
        // Set after Ctrl+B, since beginning a pass removes a working overlay and clears this flag.
        // It must be in place before Escape, which brings back the main window and its Activate.
        state.gWorkOverlay = row.workOverlay;
        Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

        EXPECT_EQ(main.mnuFileClearData->isEnabled(), row.clearData);
        EXPECT_EQ(main.mnuFileClearOverlay->isEnabled(), row.clearOverlay);
    }
}

TEST_F(ShellTest, ClearDataEmptiesTheListsAndOnlyThenDisablesItself)
{
    shell::frmMain& main = Home();
    for (const dataset::LineList list : {dataset::LineList::Corners, dataset::LineList::EndPoints, dataset::LineList::Data})
        testing_support::AddLines(main.Pass(), list, 2);
    main.mnuFileClearData->setEnabled(true);
    // A copy taken before the click, to show that clearing the lists leaves the point count alone.
    const dataset::WorkState before = state;

    Choose(*main.mnuFileClearData);
    // Counts are never negative, so a sum of 0 means that all three lists are empty.
    EXPECT_EQ(main.lstCorners->count() + main.lstEndPnt->count() + main.lstData->count(), 0);
    EXPECT_FALSE(main.Pass().HasLines());
    EXPECT_FALSE(main.mnuFileClearData->isEnabled());
    EXPECT_EQ(state.gPointCount, before.gPointCount);
    EXPECT_TRUE(Sent().empty());

    // Enabled at an earlier Activate, clicked on lists already empty: it only disables itself.
    main.mnuFileClearData->setEnabled(true);
    Choose(*main.mnuFileClearData);
    EXPECT_FALSE(main.mnuFileClearData->isEnabled());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShellTest, MnemonicsOpenTheMenuAndChooseTheItem)
{
    shell::frmMain& main = Home();
    testing_support::AddLines(main.Pass(), dataset::LineList::Data);
    main.mnuFileClearData->setEnabled(true);
    // Alt+F reaches the menu through the (&F) in its caption. Once the menu is open, a plain C
    // sent to the menu itself chooses (&C), which must be enabled to answer.
    Press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.mnuFile));
    QTest::keyClick(main.mnuFile, Qt::Key_C);
    EXPECT_EQ(main.lstData->count(), 0);
}

TEST_F(ShellTest, DeleteWorkingOverlayRemovesOverlayZeroOnce)
{
    shell::frmMain& main = Home();
    state.gWorkOverlay = true;
    main.mnuFileClearOverlay->setEnabled(true);

    Choose(*main.mnuFileClearOverlay);
    // The whole exchange is compared, in order and to the letter, with the two blanks before the
    // overlay's number, so a second removal would fail here.
    EXPECT_EQ(Sent(), (Lines{"TAKEOVER", "EXECUTE GISREMOVEOVERLAY  0", "RELEASE 1"}));
    EXPECT_FALSE(state.gWorkOverlay);
    EXPECT_FALSE(main.mnuFileClearOverlay->isEnabled());
}

TEST_F(ShellTest, BeginRemovesAWorkingOverlayBeforeTheStripAppears)
{
    const struct {
        const char* name;
        bool workOverlay;
        Lines sent;
    } rows[] = {
        {"with a working overlay", true, {"TAKEOVER", "EXECUTE GISREMOVEOVERLAY  0", "RELEASE 1"}},
        {"without one", false, {}},
    };
    shell::frmMain& main = Home();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Forget();
        state.gWorkOverlay = row.workOverlay;
        main.mnuFileClearOverlay->setEnabled(row.workOverlay);
        QStringList windowsWhileSending;
        // Runs at each command sent and notes the windows visible at that moment, which shows
        // whether the strip came up before the removal was done.
        gis.onSend = [&] { windowsWhileSending << VisibleWindows(); };

        Choose(*main.mnuFileBegin);
        // The callback holds a reference to this row's list, so it must be taken off before the
        // list goes out of scope.
        gis.onSend = nullptr;
        EXPECT_EQ(Sent(), row.sent);
        // Without an overlay nothing is sent and the list stays empty, so this check bears only on
        // the first row.
        EXPECT_FALSE(windowsWhileSending.contains(QStringLiteral("frmIndicate")));
        EXPECT_FALSE(state.gWorkOverlay);
        EXPECT_EQ(VisibleWindows(), (QStringList{QStringLiteral("frmIndicate"), QStringLiteral("frmOpening")}));
        EXPECT_FALSE(main.isEnabled());

        Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        // Begin leaves the item as it was; its next click finds no overlay and only disables it.
        EXPECT_EQ(main.mnuFileClearOverlay->isEnabled(), row.workOverlay);
        Forget();
        Choose(*main.mnuFileClearOverlay);
        EXPECT_TRUE(Sent().empty());
        EXPECT_FALSE(main.mnuFileClearOverlay->isEnabled());
    }
}

// Exit and the close box, the two ways out of the program.
enum class WayOut { Exit, CloseBox };

// GoogleTest finds this through the enum's namespace and prints the words in failure messages in
// place of the raw value.
void PrintTo(WayOut way, std::ostream* out) { *out << (way == WayOut::Exit ? "Exit" : "the close box"); }

class WayOutTest : public ShellTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, ReleasesTheGisOnceAndEndsTheProgram)
{
    shell::frmMain& main = Home();
    if (GetParam() == WayOut::Exit)
        Choose(*main.mnuFileExit);
    else
        main.close();
    // Exit and the close box must leave the same trace: one release and one request to end. A way
    // out that ran the closing steps twice would show a second entry or a count of 2.
    EXPECT_EQ(Sent(), Lines{"RELEASE 0"});
    EXPECT_EQ(desktop.endRequests, 1);
}

INSTANTIATE_TEST_SUITE_P(ShellTest, WayOutTest, ::testing::Values(WayOut::Exit, WayOut::CloseBox),
                         [](const ::testing::TestParamInfo<WayOut>& way) {
                             // Test names may not hold blanks, so the words of `PrintTo` cannot
                             // serve here.
                             return way.param == WayOut::Exit ? "Exit" : "CloseBox";
                         });

}  // namespace
}  // namespace shell_test
