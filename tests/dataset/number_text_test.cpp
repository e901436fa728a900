/*
 * Checks the text FormatNumber gives for a value and a pattern, one table row per case. Patterns
 * of @ alone round to an integer and pad it on the left, those with eight zeros cut the decimals,
 * and Fixed rounds to two decimals without padding. A separate test makes sure that other patterns
 * throw.
 */
#include "dataset/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The expected text is compared exactly, so its leading spaces are part of the case.
struct NumberRow {
    const char* name;
    double value;
    const char* pattern;
    const char* expected;
};

// The stream shows six significant digits by default, so 34.123456789012 appears as 34.1235. Rely
// on the name to tell close values apart.
void PrintTo(const NumberRow& row, std::ostream* os)
{
    *os << row.name << ": " << row.value << " as \"" << row.pattern << "\"";
}

class DatasetNumberText : public testing::TestWithParam<NumberRow> {};

TEST_P(DatasetNumberText, FormatsAsThePatternSays)
{
    const NumberRow& row = GetParam();
    EXPECT_EQ(dataset::FormatNumber(row.value, row.pattern), row.expected);
}

// The @ signs give the least width of the integer part, with the minus sign counted in it. A
// longer value widens the text and loses nothing: -12.5 gives 12 characters where the pattern has
// 11.
constexpr const char* kLat = "@@.00000000";
constexpr const char* kLon = "@@@.00000000";

// The value is first taken to 15 significant digits, and only then cut or rounded. So
// 34.12345678999999, with 16 digits, becomes 34.1234567900000 and is cut to 34.12345679, while
// 34.123456789012 has only 14 and is cut to 34.12345678. In the same way 2.675 is a true half
// again and rounds up to 2.68. The sign differs by pattern: a cut value keeps its minus even when
// only zeros remain, as -1e-9 does, but integers and Fixed drop it once they round to zero.
// Negative zero loses it everywhere, and non-finite values get neither padding nor decimals.
const NumberRow kRows[] = {
    // Integers.
    {"EndPointRightAligned", 3, "@@@@", "   3"},
    {"EndPointNegative", -8, "@@@@", "  -8"},
    {"LocationCode", 5, "@@", " 5"},
    {"InnerLocationCode", -1, "@@", "-1"},
    {"SheetZero", 0, "@@@", "  0"},
    {"SheetFull", 999, "@@@", "999"},
    {"IntegerTooLongWrittenWhole", 12345, "@@@", "12345"},
    {"NegativeTooLongWrittenWhole", -100, "@@", "-100"},
    {"IntegerRoundedToNearest", 2.6, "@@", " 3"},
    {"IntegerHalfAwayFromZero", -2.5, "@@", "-3"},
    {"IntegerRoundingToNegativeZero", -0.4, "@@", " 0"},
    // Latitude and longitude: cut after eight decimals, never rounded.
    {"LatitudeCutNotRounded", 34.123456789012, kLat, "34.12345678"},
    {"LatitudePaddedWithZeros", 34.75, kLat, "34.75000000"},
    {"LatitudeOneIntegerDigit", 5.5, kLat, " 5.50000000"},
    {"LatitudeNegative", -5.5, kLat, "-5.50000000"},
    {"LatitudeNegativeWrittenWhole", -12.5, kLat, "-12.50000000"},
    {"LatitudeZero", 0, kLat, " 0.00000000"},
    {"LatitudeNegativeZero", -0.0, kLat, " 0.00000000"},
    {"LatitudeBelowOne", 0.5, kLat, " 0.50000000"},
    {"LatitudeNegativeBelowOne", -0.25, kLat, "-0.25000000"},
    {"LongitudeThreeDigits", 135.5, kLon, "135.50000000"},
    {"LongitudeOneDigit", 5.5, kLon, "  5.50000000"},
    {"LongitudeNegative", -35.125, kLon, "-35.12500000"},
    {"LongitudeNegativeWrittenWhole", -135.5, kLon, "-135.50000000"},
    {"LongitudeCutNotRounded", 135.999999999, kLon, "135.99999999"},
    // The digits come from the 15-significant-digit form, not from the binary value.
    {"FifteenDigitsRoundUpToOne", 0.9999999999999999, kLat, " 1.00000000"},
    {"BinaryBelowItsDecimal", 0.29, kLat, " 0.29000000"},       // 0.28999999999999998…
    {"BinaryBelowItsDecimalLong", 135.12345678, kLon, "135.12345678"},
    {"SixteenthDigitCarriesIntoTheEighthDecimal", 34.12345678999999, kLat, "34.12345679"},
    // Values whose shortest form is in exponent notation are still written plainly.
    {"SmallExponent", 1e-7, kLat, " 0.00000010"},
    {"SmallExponentTwoDigits", 1.5e-7, kLat, " 0.00000015"},
    {"BelowTheEighthDecimal", 1e-9, kLat, " 0.00000000"},
    {"NegativeBelowTheEighthDecimal", -1e-9, kLat, "-0.00000000"},
    {"LargeWrittenWhole", 123456789.123, kLat, "123456789.12300000"},
    {"LargeExponent", 1.5e20, kLon, "150000000000000000000.00000000"},
    // Fixed: two decimals, rounded halves away from zero on the 15-digit form.
    {"FixedZero", 0, "Fixed", "0.00"},
    {"FixedOneDecimal", 12.3, "Fixed", "12.30"},
    {"FixedNoElevation", -99, "Fixed", "-99.00"},
    {"FixedNoGrouping", 8848, "Fixed", "8848.00"},
    {"FixedLong", 1234567.891, "Fixed", "1234567.89"},
    {"FixedHalfUp", 12.345, "Fixed", "12.35"},
    {"FixedHalfUpBinaryBelow", 2.675, "Fixed", "2.68"},      // binary 2.67499999…
    {"FixedHalfUpExact", 0.125, "Fixed", "0.13"},
    {"FixedHalfUpOneOhFive", 1.005, "Fixed", "1.01"},        // binary 1.00499999…
    {"FixedBelowHalf", 2.674, "Fixed", "2.67"},
    {"FixedCarryIntoIntegers", 9.995, "Fixed", "10.00"},      // binary 9.99499999…
    {"FixedCarryIntoNewDigit", 0.999, "Fixed", "1.00"},
    {"FixedNegativeHalfAwayFromZero", -0.005, "Fixed", "-0.01"},
    {"FixedNegativeRoundsToZero", -0.004, "Fixed", "0.00"},
    {"FixedNegativeZero", -0.0, "Fixed", "0.00"},
    {"FixedSmallExponent", 1e-7, "Fixed", "0.00"},
    {"FixedLargeExponent", 1.5e20, "Fixed", "150000000000000000000.00"},
    // A non-finite value cannot come from a parsed reply but must still give a text.
    {"FixedNaN", std::numeric_limits<double>::quiet_NaN(), "Fixed", "nan"},
    {"LatitudeMinusInfinity", -std::numeric_limits<double>::infinity(), kLat, "-inf"},
};

INSTANTIATE_TEST_SUITE_P(Rows, DatasetNumberText, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<NumberRow>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and made of letters and digits, without spaces.
                             return std::string(info.param.name);
                         });

TEST(DatasetNumberTextPattern, UnknownPatternIsRejected)
{
    // A pattern has to match as a whole: one @ and five are refused though two to four are
    // accepted, and so are other letter case, four decimals instead of eight, and a trailing
    // space.
    for (const char* pattern : {"", "@", "@@@@@", "fixed", "@@.0000", "0.00", "@@.00000000 "}) {
        // Names the pattern in a failure, which the loop would otherwise leave unclear.
        SCOPED_TRACE(pattern);
        EXPECT_THROW(dataset::FormatNumber(1, pattern), std::invalid_argument);
    }
}

}  // namespace
