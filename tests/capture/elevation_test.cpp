// The elevation dialog as its callers open it: typed key by key, checked on every change,
// confirmed only through OK.

#include "capture_pages/frm_input_z.h"

#include "capture_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace capture_test {
namespace {

// Shown above 8848 and below -400; both limits themselves are accepted.
const QString kTooLarge = QStringLiteral("標高値が大きすぎます．");
const QString kTooSmall = QStringLiteral("標高値が小さすぎます．");

// Each test opens the real dialog through AskElevation and works in it from inside its modal loop,
// by way of Ask. The tests look at the box, the OK button, the beeps and the warnings while the
// dialog is up, and at the number the caller gets once it has closed.
class ElevationTest : public CaptureTest {
protected:
    // Opens the dialog as a caller does and runs the action inside it; the action must leave
    // through OK. The value the caller is given.
    std::optional<double> Ask(std::function<void(capture_pages::frmInputZ& dialog)> action)
    {
        // Without this flag a call that never opened the dialog would skip every check in the
        // action and still pass.
        bool ran = false;
        // Has to be registered first, because AskElevation does not return until the dialog is
        // closed. Capturing by reference is fine for the same reason: the locals of Ask are still
        // there while the lambda runs.
        OnNextModal([&](QWidget& modal) {
            auto* dialog = dynamic_cast<capture_pages::frmInputZ*>(&modal);
            // Leaves only the lambda; `ran` then stays false and Ask reports that as well.
            ASSERT_NE(dialog, nullptr) << "the modal window is " << modal.objectName().toStdString();
            ran = true;
            action(*dialog);
        });
        shell::PageContext context = Context();
        const std::optional<double> confirmed = capture_pages::AskElevation(context);
        EXPECT_TRUE(ran);
        return confirmed;
    }
};

TEST_F(ElevationTest, EachKeyIsCheckedAsTypedAndOkConfirmsTheLeadingNumber)
{
    // A value is checked at each key, so "8848.01" stands up to "8848.0" and is refused at the
    // last 1, which empties the box. A refused character beeps once and leaves the rest: "a ,E+"
    // gives five beeps. "1234.567" is cut by the length of seven, without a beep, before its third
    // decimal can be.
    const struct {
        const char* name;
        const char* keys;
        const char* text;           // in the box afterwards
        int beeps;
        std::optional<QString> box;  // the warning shown
        double confirmed;            // with an empty box, OK stays disabled and "1" is typed after
    } rows[] = {
        {"HighestAccepted", "8848", "8848", 0, {}, 8848},
        {"LowestAccepted", "-400", "-400", 0, {}, -400},
        {"TwoDecimalsAccepted", "-399.99", "-399.99", 0, {}, -399.99},
        {"AboveTheHighestRefused", "8848.01", "", 0, kTooLarge, 1},
        {"BelowTheLowestRefused", "-400.5", "", 0, kTooSmall, 1},
        {"ThirdDecimalCut", "1.234", "1.23", 1, {}, 1.23},
        {"MinusAfterDigitsStandsButIsNotRead", "12-3", "12-3", 0, {}, 12},
        {"SecondMinusRefused", "-1-", "-1", 1, {}, -1},
        {"SecondPointRefused", "1..5", "1.5", 1, {}, 1.5},
        {"MinusAloneConfirmsAsZero", "-", "-", 0, {}, 0},
        {"PointAloneConfirmsAsZero", ".", ".", 0, {}, 0},
        {"LettersSpaceAndCommaRefused", "a ,E+", "", 5, {}, 1},
        {"FullWidthDigitRefused", "１", "", 1, {}, 1},
        {"NoEighthCharacter", "1234.567", "1234.56", 0, {}, 1234.56},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The counts and boxes are compared row by row, so nothing may remain from the row before.
        desktop.beeps = 0;
        desktop.boxes.clear();
        const std::optional<double> confirmed = Ask([&](capture_pages::frmInputZ& dialog) {
            EXPECT_FALSE(dialog.cmdOK->isEnabled());
            Type(dialog.txtInputZ, QString::fromUtf8(row.keys));
            EXPECT_EQ(dialog.txtInputZ->text(), QString::fromUtf8(row.text));
            EXPECT_EQ(desktop.beeps, row.beeps);
            if (row.box) {
                ASSERT_EQ(desktop.boxes.size(), 1u);
                EXPECT_EQ(desktop.boxes[0].box,
                          (desktop::MessageBox{*row.box, QStringLiteral("警告"), desktop::BoxIcon::Critical}));
                EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmInputZ"));
            } else {
                EXPECT_TRUE(desktop.boxes.empty());
            }
            // OK goes by whether the box holds text, not by whether the text is a number: "-"
            // alone enables it and confirms 0.
            EXPECT_EQ(dialog.cmdOK->isEnabled(), !dialog.txtInputZ->text().isEmpty());
            // The dialog can only be left through OK, which an empty box keeps disabled. The "1"
            // lets these rows finish, and is the value they expect.
            if (dialog.txtInputZ->text().isEmpty())
                Type(dialog.txtInputZ, QStringLiteral("1"));
            Click(dialog.cmdOK);
        });
        // The value may be read only when there is one.
        ASSERT_TRUE(confirmed);
        EXPECT_DOUBLE_EQ(*confirmed, row.confirmed);
    }
}

TEST_F(ElevationTest, BackspaceAndPastedTextAreReadByTheSameRules)
{
    // Backspace turns "125" into "12". The other row puts in "5.678" in one step instead of key by
    // key, and the third decimal is cut just as it is when typed.
    const struct {
        const char* name;
        std::function<void(capture_pages::frmInputZ&)> act;
        const char* text;
        double confirmed;
    } rows[] = {
        {"Backspace",
         [this](capture_pages::frmInputZ& d) {
             Type(d.txtInputZ, QStringLiteral("125"));
             Press(d.txtInputZ, Qt::Key_Backspace);
         },
         "12", 12},
        {"PastedThirdDecimalCut", [](capture_pages::frmInputZ& d) { d.txtInputZ->insert(QStringLiteral("5.678")); },
         "5.67", 5.67},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<double> confirmed = Ask([&](capture_pages::frmInputZ& dialog) {
            row.act(dialog);
            EXPECT_EQ(dialog.txtInputZ->text(), QString::fromUtf8(row.text));
            Click(dialog.cmdOK);
        });
        ASSERT_TRUE(confirmed);
        EXPECT_DOUBLE_EQ(*confirmed, row.confirmed);
    }
}

TEST_F(ElevationTest, TextThatIsNotTypedFollowsTheBoxRulesToo)
{
    // Text that arrives in one piece is taken or refused as a whole, with a single beep: "abc"
    // beeps once, not three times, and "1-" after a "-" loses its 1 too, because the second minus
    // is not allowed.
    const struct {
        const char* name;
        const char* typedFirst;
        WayIn way;
        const char* text;
        const char* stands;
        int beeps;
    } rows[] = {
        {"CommittedDigits", "", WayIn::Committed, "12", "12", 0},
        {"CommittedFullWidthDigits", "", WayIn::Committed, "１２", "", 1},
        {"CommittedSecondMinus", "-", WayIn::Committed, "1-", "-", 1},
        {"CommittedMinusAndPoint", "", WayIn::Committed, "-.5", "-.5", 0},
        {"PastedWord", "", WayIn::Pasted, "abc", "", 1},
        {"PastedFullWidthDigits", "", WayIn::Pasted, "１２", "", 1},
        {"PastedSecondPoint", "1.", WayIn::Pasted, "5.", "1.", 1},
        {"PastedNumber", "", WayIn::Pasted, "12.5", "12.5", 0},
        {"DroppedNumber", "", WayIn::Dropped, "-3", "-3", 0},
        {"DroppedLetter", "4", WayIn::Dropped, "x", "4", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ask([&](capture_pages::frmInputZ& dialog) {
            // The box has input methods turned off, but the committed rows still send it text that
            // way and expect the same rules to hold.
            EXPECT_FALSE(dialog.txtInputZ->testAttribute(Qt::WA_InputMethodEnabled));
            Type(dialog.txtInputZ, QString::fromUtf8(row.typedFirst));
            // Cleared after the first text is typed, so that only the entry under test is counted.
            desktop.beeps = 0;
            Enter(dialog.txtInputZ, row.way, QString::fromUtf8(row.text));
            EXPECT_EQ(dialog.txtInputZ->text(), QString::fromUtf8(row.stands));
            EXPECT_EQ(desktop.beeps, row.beeps);
            EXPECT_EQ(dialog.cmdOK->isEnabled(), !dialog.txtInputZ->text().isEmpty());
            // As above, an empty box would leave no way out of the dialog.
            if (dialog.txtInputZ->text().isEmpty())
                Type(dialog.txtInputZ, QStringLiteral("1"));
            Click(dialog.cmdOK);
        });
    }
}

TEST_F(ElevationTest, OpensInFrontAndIsLeftOnlyThroughOk)
{
    const std::optional<double> confirmed = Ask([&](capture_pages::frmInputZ& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("標高値の入力"));
        ASSERT_FALSE(gis.foregroundWindows.empty());
        // The last window brought to the foreground must be the dialog, compared by its native
        // handle.
        EXPECT_EQ(gis.foregroundWindows.back(), static_cast<gislink::WindowHandle>(dialog.winId()));
        EXPECT_EQ(dialog.focusWidget(), dialog.txtInputZ);

        // Three ways of closing a dialog, none of which may work here: Esc in the box, Esc on the
        // dialog itself and a close request. Of these only the first beeps, which gives the count
        // of 1 below.
        Press(dialog.txtInputZ, Qt::Key_Escape);
        Press(&dialog, Qt::Key_Escape);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.txtInputZ->text(), QString());
        EXPECT_EQ(desktop.beeps, 1) << "Esc in the box is a refused character";

        Type(dialog.txtInputZ, QStringLiteral("42"));
        // Enter in the box confirms as OK does, so this action ends without a click.
        Press(dialog.txtInputZ, Qt::Key_Return);
    });
    ASSERT_TRUE(confirmed);
    EXPECT_DOUBLE_EQ(*confirmed, 42);
    // One beep from the Esc before and two from Enter make three.
    EXPECT_EQ(desktop.beeps, 3) << "Enter beeps as it goes down and as the box refuses it";
}

TEST_F(ElevationTest, EachShowingStartsAfresh)
{
    Ask([&](capture_pages::frmInputZ& dialog) {
        Type(dialog.txtInputZ, QStringLiteral("12"));
        Click(dialog.cmdOK);
    });
    // The first dialog must be gone once its value is handed over, with no window left behind.
    EXPECT_EQ(StrayWindows(), QStringList());
    const std::optional<double> confirmed = Ask([&](capture_pages::frmInputZ& dialog) {
        // The "12" confirmed before must not return, and with the box empty OK starts disabled
        // again.
        EXPECT_EQ(dialog.txtInputZ->text(), QString());
        EXPECT_FALSE(dialog.cmdOK->isEnabled());
        Type(dialog.txtInputZ, QStringLiteral("3"));
        Click(dialog.cmdOK);
    });
    ASSERT_TRUE(confirmed);
    EXPECT_DOUBLE_EQ(*confirmed, 3);
}

}  // namespace
}  // namespace capture_test
