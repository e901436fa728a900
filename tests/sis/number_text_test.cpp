// The numbers of the GIS's replies: plain decimals any reader takes back, never an exponent.

#include "sis/engine/number_text.h"

#include "gislink/command_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

namespace sis {
namespace {

// Checks the two ways of writing a double as text: one keeps 15 significant digits, the other as
// many as are needed to read the same double back. A table fixes the expected texts, then random
// doubles are written exactly and read again with the client's own reader.
struct TextCase {
    const char* name;
    double value;
    const char* significant15;
    const char* exact;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class SisNumberText : public testing::TestWithParam<TextCase> {};

TEST_P(SisNumberText, WritesPlainDecimals)
{
    EXPECT_EQ(SignificantText(GetParam().value, 15), GetParam().significant15);
    EXPECT_EQ(ExactText(GetParam().value), GetParam().exact);
}

// 999.9999999999999 has sixteen digits, so rounding to fifteen carries up to 1000 and no zeros are
// left after it. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, SisNumberText,
    testing::Values(TextCase{"Zero", 0.0, "0", "0"}, TextCase{"NegativeZero", -0.0, "0", "0"},
                    TextCase{"WholeNegative", -99.0, "-99", "-99"},
                    TextCase{"ZeroBeforeThePoint", 0.25, "0.25", "0.25"},
                    TextCase{"TinyWithoutExponent", -1.5e-7, "-0.00000015", "-0.00000015"},
                    TextCase{"HugeWithoutExponent", 2.5e20, "250000000000000000000", "250000000000000000000"},
                    TextCase{"RoundedToFifteen", 1.0 / 3, "0.333333333333333", "0.3333333333333333"},
                    TextCase{"RoundingCarries", 999.9999999999999, "1000", "999.9999999999999"},
                    TextCase{"SeventeenDigitsToRoundTrip", 0.1 + 0.2, "0.3", "0.30000000000000004"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SisExactText, EveryDoubleReadsBackAsItself)
{
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach every size of double, where a plain range would give mostly large
        // ones.
        const double value = std::bit_cast<double>(random());
        // Infinities and not-a-number have no decimal text.
        if (!std::isfinite(value))
            continue;
        const std::string text = ExactText(value);
        EXPECT_EQ(gislink::NumericValue(text), value) << text;
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace sis
