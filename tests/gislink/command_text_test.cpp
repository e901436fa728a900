/*
 * Pins down the text that numbers and commands take on their way to the GIS, and how numbers are
 * read back out of text. StrForm writes a number, CommandText joins such numbers and plain texts
 * into one command, and NumericValue and the Parse functions read the other way. Most cases are
 * tables whose loops use EXPECT, so one failing row does not hide the rows after it.
 */
#include "gislink/command_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace gislink {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(StrForm, WritesTheSignPositionAndAtMostFifteenDigits)
{
    struct Row {
        const char* name;
        double value;
        const char* text;
    };
    // A value that is not negative carries a blank where the minus would stand. Fifteen
    // significant digits are the limit, which is why 0.1 + 0.2, stored as slightly more than 0.3,
    // comes out as " .3".
    const Row rows[] = {
        {"zero has a blank", 0, " 0"},
        {"negative zero is zero", -0.0, " 0"},
        {"whole number without point", 100, " 100"},
        {"negative without blank", -12345.25, "-12345.25"},
        {"no trailing zeros", 2.5000, " 2.5"},
        {"below one without leading zero", 0.5, " .5"},
        {"negative below one", -0.25, "-.25"},
        {"fifteen digits rounded", 1.0 / 3.0, " .333333333333333"},
        {"rounding up the fifteenth digit", 2.0 / 3.0, " .666666666666667"},
        {"fifteen integer digits stay plain", 123456789012345.0, " 123456789012345"},
        {"exponent from fifteen integer digits on", 1e15, " 1E+15"},
        {"exponent keeps its digits", -1234567890123456.0, "-1.23456789012346E+15"},
        {"small stays plain down to 1e-5", 0.000015, " .000015"},
        {"smaller takes the exponent", 0.0000012, " 1.2E-06"},
        {"a map coordinate", -22916.2436, "-22916.2436"},
        {"binary fraction noise is rounded away", 0.1 + 0.2, " .3"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StrForm(row.value), row.text) << row.name;
}

TEST(StrForm, IntegersHaveNoPoint)
{
    EXPECT_EQ(StrForm(std::int16_t{5}), " 5");
    // The smallest value of each type has no positive counterpart in that type, so code that
    // negates first and then writes the digits would fail here.
    EXPECT_EQ(StrForm(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(StrForm(std::int32_t{0}), " 0");
    EXPECT_EQ(StrForm(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(StrForm(std::numeric_limits<std::int32_t>::max()), " 2147483647");
}

// A clicked position travels as this text and is matched against the stored end points by exact
// equality: a value of at most 15 significant digits must come back as the very same double.
TEST(StrForm, EveryFormReadsBackAsTheSameValue)
{
    // Each value has at most 15 significant digits. One such as 1.0 / 3.0 has no place here: its
    // text is cut to 15 digits and reads back as a different double.
    for (const double value : {0.5, -0.25, 1e15, 1.2e-6, 123456.789, -99.0, 22916.2436, 1e-300, 9.87654321e200,
                               11543.6883, -0.001, 0.1, 123456789012345.0})
        EXPECT_EQ(NumericValue(StrForm(value)), value) << StrForm(value);
}

TEST(NumericValue, ReadsTheLeadingNumberOnly)
{
    struct Row {
        const char* text;
        double value;
    };
    // Leading blanks and tabs are skipped, and reading stops at the first character that cannot
    // continue the number. An exponent without digits is left out ("5e" gives 5), "0x10" ends at
    // the x and gives 0, and a value too large for a double becomes infinity.
    const Row rows[] = {
        {"", 0},          {"abc", 0},          {"-", 0},           {".", 0},
        {"  12.5abc", 12.5}, {"\t7", 7},       {"-3", -3},         {"+4", 4},
        {".5", 0.5},      {"5.", 5},           {"  -.25", -0.25},  {"1.2.3", 1.2},
        {"5e2", 500},     {"5E+2x", 500},      {"2.5e-1", 0.25},   {"5e", 5},
        {"5e+", 5},       {"1,2,3", 1},        {"1 2", 1},         {"34.75,135.5,0", 34.75},
        {"1e999", kInf},  {"-1e999", -kInf},   {"1e-999", 0},      {"0x10", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NumericValue(row.text), row.value) << '"' << row.text << '"';
}

TEST(Rounding, HalvesGoToEvenAndTheRangeSaturates)
{
    struct Row {
        double value;
        std::int32_t to32;
        std::int16_t to16;
    };
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2. 32767.5 rounds to 32768, which
    // fits 32 bits but is held at 32767 in 16. NaN gives 0.
    const Row rows[] = {
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {-0.5, 0, 0},
        {-1.5, -2, -2},
        {2.4999, 2, 2},
        {-2.5001, -3, -3},
        {32767.5, 32768, 32767},
        {-40000, -40000, -32768},
        {1e10, std::numeric_limits<std::int32_t>::max(), 32767},
        {-1e10, std::numeric_limits<std::int32_t>::min(), -32768},
        {kInf, std::numeric_limits<std::int32_t>::max(), 32767},
        {std::nan(""), 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RoundToInt32(row.value), row.to32) << row.value;
        EXPECT_EQ(RoundToInt16(row.value), row.to16) << row.value;
    }
}

TEST(CommandText, JoinsArgumentsWithTheSeparator)
{
    EXPECT_EQ(CommandText("GISDESELECTALL"), "GISDESELECTALL");
    EXPECT_EQ(CommandText("GISGETNUMSEL% "), "GISGETNUMSEL% ");
    // Two blanks are right here: one ends the command word, the other is the sign position of 0.
    EXPECT_EQ(CommandText("GISREDRAW ", std::int16_t{0}), "GISREDRAW  0");
    EXPECT_EQ(CommandText("GISGETINT& ", std::int16_t{2}, std::int32_t{0}, "_NumArg&"),
              "GISGETINT&  2\x17 0\x17_NumArg&");
    EXPECT_EQ(CommandText("GISMOVETO ", -1.5, 2.0, 0.0), "GISMOVETO -1.5\x17 2\x17 0");
    // An empty argument still gets its separator, so the arguments after it keep their positions.
    EXPECT_EQ(CommandText("GISCREATEINTERNALOVERLAY ", "", std::int16_t{0}), "GISCREATEINTERNALOVERLAY \x17 0");
    // The literal is split before "b" because b is a hexadecimal digit, and "\x17b" would be read
    // as one longer escape.
    EXPECT_EQ(CommandText("GISX ", std::string("a"), "", std::string_view("b")), "GISX a\x17\x17" "b");
    // Texts go in as they are: no quotes, no escapes, no trimming.
    EXPECT_EQ(CommandText("GISPROMPT ", " \"x\"\\ "), "GISPROMPT  \"x\"\\ ");
}

TEST(ParseTriple, ReadsUpToThreeCommaSeparatedNumbers)
{
    struct Row {
        const char* name;
        const char* text;
        double x, y, z;
    };
    // The first and second numbers count only when a comma follows them: "12.5" leaves all three
    // at 0, and "1.5,2.5" keeps 1.5 but drops 2.5. The third needs no comma after it.
    const Row rows[] = {
        {"three numbers", "34.75,135.5,12.3", 34.75, 135.5, 12.3},
        {"no comma", "12.5", 0, 0, 0},
        {"one comma", "1.5,2.5", 1.5, 0, 0},
        {"three commas ignore the rest", "1,2,3,4", 1, 2, 3},
        {"blanks before numbers", " 1, -2, 3", 1, -2, 3},
        {"empty parts", ",,", 0, 0, 0},
        {"empty text", "", 0, 0, 0},
        {"not numbers", "a,b,c", 0, 0, 0},
    };
    for (const Row& row : rows) {
        // Starting from 9 shows that all three outputs are written, with 0 where the text has no
        // number for them.
        double x = 9, y = 9, z = 9;
        ParseTriple(x, y, z, row.text);
        EXPECT_EQ(x, row.x) << row.name;
        EXPECT_EQ(y, row.y) << row.name;
        EXPECT_EQ(z, row.z) << row.name;
    }
}

TEST(ParseSextuple, ReadsSixAndStopsAtAMissingComma)
{
    double v[6];
    ParseSextuple(v, "1,2,3,4,5,6,7");
    EXPECT_EQ((std::vector<double>(v, v + 6)), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // The array still holds 1 to 6 from the call before, so the zeros prove that the rest is
    // cleared. The 3 is dropped because no comma follows it, as is the 5 in the next call.
    ParseSextuple(v, "1,2,3");
    EXPECT_EQ((std::vector<double>(v, v + 6)), (std::vector<double>{1, 2, 0, 0, 0, 0}));
    ParseSextuple(v, "1,2,3,4,5");
    EXPECT_EQ((std::vector<double>(v, v + 6)), (std::vector<double>{1, 2, 3, 4, 0, 0}));
}

}  // namespace
}  // namespace gislink
