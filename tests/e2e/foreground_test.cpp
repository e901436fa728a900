// The windows that follow the user's click or key in the GIS come up in front with the keyboard
// focus, on a real X screen whose window manager keeps windows from stealing the focus: the
// user's hand is in the map window, clicking it just before each pick is answered.

#include "desktop/foreground.h"
#include "desktop/qt_desktop.h"
#include "support/modal.h"
#include "whole_sheet_fixture.h"
#include "x_session.h"

#include <QGuiApplication>
#include <QScreen>

namespace e2e {
namespace {

using capture_test::ModalStep;

// Before Qt's application, which connects to the screen.
[[maybe_unused]] ::testing::Environment* const kScreen = ::testing::AddGlobalTestEnvironment(new XSession);

class ForegroundTest : public WholeSheetTest {
protected:
    // The map window, which takes the user's clicks and keys from the script.
    std::vector<std::string> GisArguments() const override
    {
        return {"--actions", "--no-auto-open", SAMPLES_DIR "/sample-sheet.png"};
    }
    // As the program wires it.
    std::function<void(gislink::WindowHandle)> ForegroundRequest() const override
    {
        return desktop::BringForwardWindow;
    }

    void SetUp() override
    {
        ASSERT_EQ(QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")), QStringLiteral("xcb")) << "no X screen";
        testing_support::EnsureQtApplication();
        forward_ = std::make_unique<desktop::ForwardShownWindows>();
        WholeSheetTest::SetUp();
        if (HasFatalFailure())
            return;
        map_ = FindWindow(" - sis$");
        ASSERT_NE(map_, 0u) << "the map window did not come";
        // Pages are placed on this screen, as the program places them: clear of the map window's status bar.
        desktop_.screen = QGuiApplication::primaryScreen()->geometry().size();
    }
    void TearDown() override
    {
        WholeSheetTest::TearDown();
        forward_.reset();
    }

    // At the next poll of a waiting pick, the user clicks in the map window (on its status bar),
    // which takes the focus; the pick is answered at once, with no pause.
    void AnswerInTheGis(const std::string& actions)
    {
        onPoll_ = [this, actions] {
            ClickIn(map_, 12, WindowHeight(map_) - 6);
            EXPECT_TRUE(WaitUntilActive(map_)) << "the click did not make the map window active";
            gis_->Write(actions);
        };
    }
    // A modal dialog's answer once the dialog is seen active; `then` prepares the next pick.
    static ModalStep ActiveThen(ModalStep answer, std::function<void()> then = {})
    {
        return [answer = std::move(answer), then = std::move(then)](QWidget& modal) {
            EXPECT_TRUE(IsActive(modal));
            if (then)
                then();
            answer(modal);
        };
    }
    // The window manager makes the window active within a generous time.
    static ::testing::AssertionResult IsActive(QWidget& window)
    {
        const auto id = static_cast<XWindow>(window.winId());
        // The window manager's word first, then Qt's, which gives the focus within the window.
        if (QTest::qWaitFor([&] { return ActiveWindow() == id && QApplication::activeWindow() == &window; }, 15000))
            return ::testing::AssertionSuccess();
        const QWidget* qtActive = QApplication::activeWindow();
        return ::testing::AssertionFailure() << window.objectName().toStdString() << " (window " << id
                                             << ") is not active; window " << ActiveWindow() << " is, and Qt's is "
                                             << (qtActive ? qtActive->objectName().toStdString() : "none");
    }

    std::unique_ptr<desktop::ForwardShownWindows> forward_;
    XWindow map_ = 0;
};

TEST_F(ForegroundTest, EveryWindowThatFollowsAPickComesUpActive)
{
    auto& corners = UpToTheCornersPage();
    AnswerInTheGis("esc\n");
    ClickOn(corners.cmdStart);
    EXPECT_TRUE(IsActive(corners)) << "the corners page after Esc";
    // The request told the window manager a time after the user's click in the map window, as
    // one that judges by the time (not openbox) needs.
    EXPECT_GE(UserTime(static_cast<XWindow>(corners.winId())), UserTime(map_));
    EXPECT_NE(UserTime(map_), 0u);

    std::string clicks;
    for (const At& corner : kCorners)
        clicks += Click(corner);
    AnswerInTheGis(clicks);
    ClickOn(corners.cmdStart);
    ASSERT_EQ(main_->lstCorners->count(), 4);
    EXPECT_TRUE(IsActive(corners)) << "the corners page after the fourth corner";
    EXPECT_TRUE(corners.cmdNext->hasFocus());
    ClickOn(corners.cmdNext);

    // Each end point's click opens the location dialog; the elevation dialog follows it.
    auto& ends = Page<capture_pages::frmEndPointMain>(WizardStep::EndPoints);
    AnswerInTheGis(Click(kE4));
    capture_test::AnswerModals({ActiveThen(capture_test::ChooseLocation(3)),
                                ActiveThen(capture_test::TypeElevation("300"), [this] { AnswerInTheGis(Click(kE5)); }),
                                ActiveThen(capture_test::ChooseLocation(0)),
                                ActiveThen(capture_test::TypeElevation("140"), [this] { AnswerInTheGis("esc\n"); })});
    ClickOn(ends.cmdStart);
    ASSERT_EQ(state_.gEndPointCount, 2);
    EXPECT_TRUE(IsActive(ends)) << "the end point page after Esc";
    EXPECT_TRUE(ends.cmdNext->hasFocus());
    ClickOn(ends.cmdNext);

    // The downstream end point's click opens the direction dialog.
    auto& trace = Page<capture_pages::frmTraceMain>(WizardStep::Trace);
    AnswerInTheGis(Click(kE4) + Click(kE5));
    ClickOn(trace.cmdStart);
    auto& direction = Up<capture_pages::frmTraceDir>("frmTraceDir");
    EXPECT_TRUE(IsActive(direction)) << "the direction dialog";
    Press(direction.cboTraceDir, Qt::Key_Down);
    Press(direction.cboTraceDir, Qt::Key_Down);
    ClickOn(direction.cmdOK);

    // Esc at the end of the trace opens the confirmation.
    AnswerInTheGis("click -203.071 14394.072\nclick -322.714 15789.583\nclick -49.076 17201.613\nesc\n");
    ClickOn(Up<capture_pages::frmTraceBegin>("frmTraceBegin").cmdStart);
    auto& confirmation = Up<capture_pages::frmTraceSave>("frmTraceSave");
    EXPECT_TRUE(IsActive(confirmation)) << "the segment confirmation";
    ClickOn(confirmation.cmdOK);
    ASSERT_EQ(state_.gSegmentCount, 1);

    AnswerInTheGis("esc\n");
    ClickOn(trace.cmdStart);
    EXPECT_TRUE(IsActive(trace)) << "the trace page after Esc";
}

// The boxes the pages show over the GIS's window, right after the user's click there: with the
// set-foreground option and without it.
TEST_F(ForegroundTest, ABoxShownRightAfterAClickInTheMapComesUpActive)
{
    desktop::QtDesktop screen;
    for (const bool setForeground : {false, true}) {
        SCOPED_TRACE(setForeground ? "a set-foreground box" : "a plain box");
        ClickIn(map_, 12, WindowHeight(map_) - 6);
        ASSERT_TRUE(WaitUntilActive(map_));
        bool active = false;
        testing_support::OnNextModal([&active](QWidget& box) {
            active = IsActive(box);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        screen.ShowMessageBox(nullptr, {QStringLiteral("まだ入力されていません．"), QStringLiteral("注意"),
                                        desktop::BoxIcon::Exclamation, desktop::BoxButtons::Ok, setForeground});
        EXPECT_TRUE(active);
    }
}

}  // namespace
}  // namespace e2e
