// The reading rules of the capture boxes, without widgets.

#include "capture/entry_rules.h"

#include <gtest/gtest.h>

namespace {

// Blanks are dropped ("1 2" is 12), reading stops at the first character that does not fit ("12a"
// is 12), and halves go to the even neighbour: 1.5 and 2.5 both give 2. The range 1 to 999 applies
// after rounding, so 0.5 and 999.5 are refused.
TEST(SheetNumber, ReadsTheLeadingNumberRoundedAndRefusesWhatCannotBeASheetNumber)
{
    const struct {
        const char* text;
        int number;  // 0: no sheet number
    } rows[] = {
        {"", 0},       {"0", 0},      {"000", 0},    {"007", 7},      {"999", 999},  {"1.5", 2},
        {"2.5", 2},    {"0.5", 0},    {"0.51", 1},   {"999.5", 0},    {"1 2", 12},   {" 5", 5},
        {"12a", 12},   {"abc", 0},    {"-5", 0},     {"1e2", 100},    {"9e9", 0},    {"1000", 0},
        {"１２", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(capture::SheetNumber(row.text).value_or(0), row.number) << '"' << row.text << '"';
}

// The sheet box lets through blanks, tabs, an exponent and repeated signs or points, leaving their
// meaning to SheetNumber(). The elevation box takes digits with at most one minus and one point,
// wherever they stand, so "12-3" passes and "1-2-3" does not.
TEST(EntryRules, TextPastedOrDroppedWhole)
{
    const struct {
        const char* text;
        bool sheet, elevation;
    } rows[] = {
        {"123", true, true},   {"", true, true},       {"1.5", true, true},    {"-1e2", true, false},
        {" 1 2", true, false}, {"12\t", true, false},   {"12-3", true, true},   {"1-2-3", true, false},
        {"1..5", true, false}, {"abc", false, false},  {"１２", false, false}, {"1あ", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(capture::SheetNumberTextAccepted(row.text), row.sheet);
        EXPECT_EQ(capture::ElevationTextAccepted(row.text), row.elevation);
    }
}

// The elevation rule also looks at the text already in the box: "5." is refused after "1." because
// it would bring a second point. The sheet rule sees only the commit and takes digits alone, so
// "-.5" fails there.
TEST(EntryRules, AnInputMethodsCommitIsTypingAllOrNothing)
{
    const struct {
        std::u32string_view committed;
        const char* text;  // in the elevation box before the commit
        bool sheet, elevation;
    } rows[] = {
        {U"12", "", true, true},       {U"１２", "", false, false},  {U"1a", "", false, false},
        {U"-.5", "", false, true},     {U"1-", "-", false, false},   {U"5.", "1.", false, false},
        {U"--", "", false, false},     {U"", "", true, true},
    };
    for (const auto& row : rows) {
        // The commit is UTF-32, which a narrow message cannot show directly, so its length stands
        // in for it.
        SCOPED_TRACE(std::string(row.text) + " + " + std::to_string(row.committed.size()) + " characters");
        EXPECT_EQ(capture::SheetNumberCommitAccepted(row.committed), row.sheet);
        EXPECT_EQ(capture::ElevationCommitAccepted(row.committed, row.text), row.elevation);
    }
}

// The value is the leading plain number, without blanks or exponent: "1e5" reads as 1 and " 9" as
// 0. Both limits, -400 and 8848, are still within range.
TEST(ElevationRules, ValueRangeAndCut)
{
    const struct {
        const char* text;
        double value;
        capture::ElevationRange range;
        const char* cut;  // nullptr: nothing to cut
    } rows[] = {
        {"", 0, capture::ElevationRange::Within, nullptr},
        {"-", 0, capture::ElevationRange::Within, nullptr},
        {".", 0, capture::ElevationRange::Within, nullptr},
        {"-.5", -0.5, capture::ElevationRange::Within, nullptr},
        {"8848", 8848, capture::ElevationRange::Within, nullptr},
        {"8848.001", 8848.001, capture::ElevationRange::TooLarge, "8848.00"},
        {"-400", -400, capture::ElevationRange::Within, nullptr},
        {"-400.01", -400.01, capture::ElevationRange::TooSmall, nullptr},
        {"12-3", 12, capture::ElevationRange::Within, nullptr},
        {"1e5", 1, capture::ElevationRange::Within, nullptr},
        {" 9", 0, capture::ElevationRange::Within, nullptr},
        {"1.234", 1.234, capture::ElevationRange::Within, "1.23"},
        {"1.2", 1.2, capture::ElevationRange::Within, nullptr},
        {"5.ab", 5, capture::ElevationRange::Within, nullptr},
        {"5.abc", 5, capture::ElevationRange::Within, "5.ab"},
        {"1.２３４", 1, capture::ElevationRange::Within, "1.２３"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const double value = capture::ElevationValue(row.text);
        EXPECT_DOUBLE_EQ(value, row.value);
        EXPECT_EQ(capture::ElevationRangeOf(value), row.range);
        // The cut counts characters after the point, not bytes or digits: "5.abc" becomes "5.ab",
        // and full-width digits are cut between whole characters. It does not depend on the range,
        // so 8848.001 is both too large and cut.
        const auto cut = capture::CutToTwoDecimals(row.text);
        EXPECT_EQ(cut.has_value(), row.cut != nullptr);
        // The check above does not stop the test on a mismatch, so both sides are tested again
        // before they are read.
        if (cut && row.cut) {
            EXPECT_EQ(*cut, row.cut);
        }
    }
}

}  // namespace
