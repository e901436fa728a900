// The sheet number page: what the boxes take, when Next goes, what it stores and empties.

#include "capture_pages/frm_area_no.h"

#include "capture_fixture.h"
#include "support/pass_lines.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace capture_test {
namespace {

using shell::WizardStep;

// Page() brings up the sheet number page through the shell, so the tests work on the page as the
// running wizard shows it. The results are read from the pass state, the recorded beeps and the
// current step.
class SheetNumberTest : public CaptureTest {
protected:
    capture_pages::frmAreaNo& Page() { return Show<capture_pages::frmAreaNo>(WizardStep::AreaNo); }

    // The text goes through the clipboard and the box's own paste, not through key presses, so the
    // box receives it in one piece. That is the difference the paste tests depend on.
    void Paste(QLineEdit* box, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        box->paste();
    }
};

// Typed keys are judged one at a time. A refused key costs one beep and leaves the rest alone: of
// "1.5" the 1 and the 5 are taken and the period beeps, giving "15". A fourth digit is different,
// as it is dropped without a beep.
TEST_F(SheetNumberTest, BoxesTakeOnlyDigitsAndBackspaceAndNoFourthCharacter)
{
    const struct {
        const char* name;
        QString keys;  // "\b" is Backspace
        const char* text;
        int beeps;
    } rows[] = {
        {"Digits", QStringLiteral("12"), "12", 0},
        {"Letter", QStringLiteral("a"), "", 1},
        {"Space", QStringLiteral(" "), "", 1},
        {"Minus", QStringLiteral("-"), "", 1},
        {"Period", QStringLiteral("1.5"), "15", 1},
        {"FullWidthDigit", QStringLiteral("１"), "", 1},
        {"Backspace", QStringLiteral("12\b3"), "13", 0},
        {"NoFourthDigit", QStringLiteral("1234"), "123", 0},
    };
    capture_pages::frmAreaNo& page = Page();
    for (QLineEdit* box : {page.txtEnterColumn, page.txtEnterRow}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + row.name);
            box->clear();
            // The count is set back after the box is emptied, so a row answers only for the beeps
            // of its own keys.
            desktop.beeps = 0;
            Type(box, row.keys);
            EXPECT_EQ(box->text(), QString::fromUtf8(row.text));
            EXPECT_EQ(desktop.beeps, row.beeps);
        }
    }
}

// Next follows the numeric values, not the mere presence of text: "000" fills the row box and
// still leaves Next disabled.
TEST_F(SheetNumberTest, NextIsEnabledWhileBothNumbersAreAboveZero)
{
    // The steps build on each other, because nothing is cleared between them. After "000" the keys
    // "\b\b7" leave "07", which counts as 7, and the column goes from "12" through empty to "007".
    const struct {
        bool column;  // else the row box
        QString keys;
        bool nextEnabled;
    } steps[] = {
        {true, QStringLiteral("12"), false},  {false, QStringLiteral("5"), true},
        {false, QStringLiteral("\b"), false}, {false, QStringLiteral("000"), false},
        {false, QStringLiteral("\b\b7"), true}, {true, QStringLiteral("\b\b"), false},
        {true, QStringLiteral("007"), true},
    };
    capture_pages::frmAreaNo& page = Page();
    EXPECT_FALSE(page.cmdNext->isEnabled());
    EXPECT_EQ(page.focusWidget(), page.txtEnterColumn);
    for (const auto& step : steps) {
        QLineEdit* box = step.column ? page.txtEnterColumn : page.txtEnterRow;
        Type(box, step.keys);
        EXPECT_EQ(page.cmdNext->isEnabled(), step.nextEnabled)
            << page.txtEnterColumn->text().toStdString() << " / " << page.txtEnterRow->text().toStdString();
    }
    // Return in the row box acts as Next. "007" and "07" are both stored as the number 7, without
    // their leading zeros.
    Press(page.txtEnterRow, Qt::Key_Return);
    EXPECT_EQ(CurrentStep(), WizardStep::CoordinateSystem);
    EXPECT_EQ(state.gAreaColumn, 7);
    EXPECT_EQ(state.gAreaRow, 7);
}

// Text that arrives whole is accepted or refused whole, with one beep for a refusal: "1a" leaves
// nothing, where typing it would have kept the 1. A decimal such as "1.5" is refused when
// committed by an input method but stands when pasted.
TEST_F(SheetNumberTest, TextThatIsNotTypedFollowsTheBoxesRulesToo)
{
    const struct {
        const char* name;
        WayIn way;
        const char* text;
        const char* stands;  // what the box holds afterwards
        int beeps;
    } rows[] = {
        {"CommittedDigits", WayIn::Committed, "12", "12", 0},
        {"CommittedFullWidthDigits", WayIn::Committed, "１２", "", 1},
        {"CommittedDigitAndKana", WayIn::Committed, "１あ", "", 1},
        {"CommittedOneWrongCharacter", WayIn::Committed, "1a", "", 1},
        {"CommittedPoint", WayIn::Committed, "1.5", "", 1},
        {"PastedFullWidthDigits", WayIn::Pasted, "１２", "", 1},
        {"PastedWord", WayIn::Pasted, "abc", "", 1},
        {"PastedNumberAndWord", WayIn::Pasted, "12a", "", 1},
        {"PastedDecimal", WayIn::Pasted, "1.5", "1.5", 0},
        {"DroppedFullWidthDigits", WayIn::Dropped, "１２", "", 1},
        {"DroppedDigit", WayIn::Dropped, "7", "7", 0},
    };
    capture_pages::frmAreaNo& page = Page();
    // Composing is switched off for the box, yet the rows below still commit text to it, so the
    // check on committed text is held to the same rule by itself.
    EXPECT_FALSE(page.txtEnterColumn->testAttribute(Qt::WA_InputMethodEnabled)) << "no composing in a number box";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        page.txtEnterColumn->clear();
        desktop.beeps = 0;
        Enter(page.txtEnterColumn, row.way, QString::fromUtf8(row.text));
        EXPECT_EQ(page.txtEnterColumn->text(), QString::fromUtf8(row.stands));
        EXPECT_EQ(desktop.beeps, row.beeps);
    }
}

// The pasted text stays in the box as it is and is turned into a number only for Next. Halves go
// to the even neighbour: 1.5 and 2.5 both give 2, while 0.5 gives 0 and so leaves Next disabled.
// Spaces inside the number are skipped and an exponent is read, but 1e3 is already too large.
TEST_F(SheetNumberTest, PastedTextIsReadByTheNumberRuleAndMustRoundToASheetNumber)
{
    // The stored value counts only in rows that enable Next. In the others its 0 is a filler that
    // is not compared.
    const struct {
        const char* pasted;
        bool nextEnabled;
        int stored;
    } rows[] = {
        {"1.5", true, 2},   {"2.5", true, 2},     {"1 2", true, 12},   {"1e2", true, 100},
        {"0.6", true, 1},   {".6", true, 1},      {"0.4", false, 0},   {"0.5", false, 0},
        {"1e3", false, 0},  {"9e9", false, 0},    {"-5", false, 0},    {"-", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pasted);
        capture_pages::frmAreaNo& page = Page();
        // The row box gets a valid number first, so whether Next is enabled depends on the pasted
        // column alone.
        Type(page.txtEnterRow, QStringLiteral("5"));
        Paste(page.txtEnterColumn, QString::fromUtf8(row.pasted));
        EXPECT_EQ(desktop.beeps, 0);
        ASSERT_EQ(page.cmdNext->isEnabled(), row.nextEnabled);
        if (row.nextEnabled) {
            Click(page.cmdNext);
            EXPECT_EQ(state.gAreaColumn, row.stored);
        }
        // Discarding the pass lets the next row begin with a new page and empty boxes.
        main->CurrentPass().Discard();
    }
}

// Next cuts the point count down to the end points and never raises it: 25 points with 4 end
// points become 4, but 0 points with 4 end points stay 0. Corner and end point lines outlive the
// step, and only the segment data goes.
TEST_F(SheetNumberTest, NextEmptiesTheSegmentLinesAndTheirCounts)
{
    const struct {
        std::int16_t points;
        std::uint8_t endPoints;
        std::int16_t pointsAfter;
    } rows[] = {
        {0, 0, 0},   // the usual pass: nothing traced yet
        {25, 4, 4},  // segments were kept: they go, the end points stay
        {0, 4, 0},   // end points clicked but not yet all counted in
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.points);
        state.gPointCount = row.points;
        state.gEndPointCount = row.endPoints;
        // Segments are counted only where there are points beyond the end points, so of these rows
        // only the one with 25 points against 4 starts with 3 segments.
        state.gSegmentCount = row.points > row.endPoints ? 3 : 0;
        state.gAreaColumn = 12;
        state.gAreaRow = 5;
        testing_support::AddLines(main->Pass(), dataset::LineList::Data, 2);
        testing_support::AddLines(main->Pass(), dataset::LineList::Corners);
        testing_support::AddLines(main->Pass(), dataset::LineList::EndPoints);

        // The same numbers as before: Next still starts the segment data afresh.
        capture_pages::frmAreaNo& page = ShowByBack<capture_pages::frmAreaNo>(WizardStep::AreaNo);
        Click(page.cmdNext);
        EXPECT_EQ(lstData().count(), 0);
        EXPECT_EQ(lstCorners().count(), 4);
        EXPECT_EQ(lstEndPnt().count(), 1);
        EXPECT_EQ(state.gSegmentCount, 0);
        EXPECT_EQ(state.gPointCount, row.pointsAfter);
        EXPECT_EQ(state.gEndPointCount, row.endPoints);
        EXPECT_EQ(state.gAreaColumn, 12);
        EXPECT_EQ(state.gAreaRow, 5);
        main->CurrentPass().Discard();
        // The lines are emptied apart from the discard. Without this the corner and end point
        // lines of one row would add to the exact counts expected in the next.
        main->Pass().ClearLines();
    }
}

// The boxes are filled again from the stored numbers, not from the typed text, so "012" comes back
// as "12". Next must be enabled at once, without a key being pressed.
TEST_F(SheetNumberTest, BackFromTheCoordinatePageShowsTheStoredNumbers)
{
    capture_pages::frmAreaNo& page = Page();
    Type(page.txtEnterColumn, QStringLiteral("012"));
    Type(page.txtEnterRow, QStringLiteral("5"));
    Click(page.cmdNext);
    ASSERT_EQ(CurrentStep(), WizardStep::CoordinateSystem);

    Click(CurrentPage()->cmdBack);
    auto* back = dynamic_cast<capture_pages::frmAreaNo*>(CurrentPage());
    // The cast gives null for any other page, and the assertion stops the test before the boxes
    // are read through it.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->txtEnterColumn->text(), QStringLiteral("12"));
    EXPECT_EQ(back->txtEnterRow->text(), QStringLiteral("5"));
    EXPECT_TRUE(back->cmdNext->isEnabled());
}

// The silent beep counter at the end shows that neither key was treated as a refused character.
TEST_F(SheetNumberTest, EnterAndEscBelongToThePageNotToTheBoxes)
{
    capture_pages::frmAreaNo& page = Page();
    Press(page.txtEnterColumn, Qt::Key_Return);
    EXPECT_EQ(CurrentPage(), &page) << "Enter with Next disabled stays";
    // Esc ends the pass that showed the page, so the page reference is not used after this press.
    Press(page.txtEnterColumn, Qt::Key_Escape);
    EXPECT_EQ(CurrentPage(), nullptr) << "Esc cancels the pass";
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(desktop.beeps, 0);
}

}  // namespace
}  // namespace capture_test
