// Reading a field's number from its digits gives what formatting the parsed value again and
// comparing gives: never a text that round trip refuses, never another value; and every text the
// writer makes of a number that fits its field is read so.

#include "dataset/data_line_fields.h"
#include "dataset/line_layouts.h"
#include "dataset/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using dataset::Field;

constexpr Field kFields[] = {Field::SheetColumn, Field::SheetRow,      Field::EndPointNumber, Field::Latitude,
                             Field::Longitude,   Field::Height,        Field::SegmentNumber,  Field::LocationCode};

// The field as the writer stores the value: formatted, then padded or cut to the field's width.
std::string Stored(Field field, double value)
{
    dataset::DataLineFields record;
    record.Store(field, dataset::FormatNumber(value, dataset::PatternOf(field)));
    return record.Read(field);
}

// The rule every field is held to.
std::optional<double> RoundTrip(Field field, const std::string& text)
{
    dataset::DataLineFields record;
    return dataset::StoredFieldValue(field, text, record);
}

std::optional<double> Plain(Field field, const std::string& text)
{
    return dataset::PlainFieldNumber(text, dataset::PatternOf(field), dataset::DataLineFields::Width(field));
}

// The values a field is tried with: its edges, halves, the smallest steps, and random ones.
std::vector<double> Values(Field field, std::mt19937_64& random)
{
    std::vector<double> values = {0, -0.0, 1, -1, 0.5, -0.5, 9, 10, 99, -99, 100, 999, -999, 1000, 9999, 12345};
    if (!dataset::IsIntegerField(field))
        values.insert(values.end(), {1e-8, -1e-8, 1e-9, -1e-9, 0.29, 2.675, 9.995, 89.99999999, -89.99999999,
                                     179.99999999, -179.99999999, 35.123456785, 0.9999999999999999, 8848.004,
                                     -99.995, 1e20, NAN, INFINITY, -INFINITY});
    std::uniform_real_distribution<double> wide(-1000, 1000), angle(-180, 180);
    std::uniform_int_distribution<int> integer(-1000, 10000), eighths(-18000000, 18000000);
    for (int i = 0; i < 3000; ++i) {
        if (dataset::IsIntegerField(field)) {
            values.push_back(integer(random));
        } else {
            values.push_back(angle(random));
            values.push_back(wide(random));
            values.push_back(eighths(random) / 1e5);  // decimal places the writer's values often have
        }
    }
    return values;
}

TEST(PlainFieldNumber, ReadsWhatTheRoundTripReadsAndNothingElse)
{
    std::mt19937_64 random(27);
    for (const Field field : kFields) {
        SCOPED_TRACE(std::string(dataset::PatternOf(field)));
        const int width = dataset::DataLineFields::Width(field);
        int plainMutants = 0;
        for (const double value : Values(field, random)) {
            const std::string text = Stored(field, value);
            const auto plain = Plain(field, text);
            const auto exact = RoundTrip(field, text);
            // What the writer makes of a finite number of at most 15 significant digits that fits
            // its field (the integer fields take integers) is read from its digits.
            const std::string form = dataset::FormatNumber(value, dataset::PatternOf(field));
            const bool fits = std::isfinite(value) && static_cast<int>(form.size()) <= width &&
                              (!dataset::IsIntegerField(field) || value == std::round(value)) && exact.has_value();
            if (fits) {
                EXPECT_TRUE(plain.has_value()) << '"' << text << '"';
            }
            if (plain) {
                ASSERT_TRUE(exact.has_value()) << '"' << text << '"';
                EXPECT_EQ(std::bit_cast<std::uint64_t>(*plain), std::bit_cast<std::uint64_t>(*exact)) << '"' << text << '"';
            }
            // Every text one character away: a plain reading only where the round trip agrees.
            for (std::size_t at = 0; at < text.size(); ++at) {
                for (const char c : std::string_view(" -+.0159ex")) {
                    std::string mutant = text;
                    mutant[at] = c;
                    std::string shifted = text;
                    shifted.erase(at, 1);
                    for (const std::string& candidate : {mutant, shifted + " ", " " + shifted}) {
                        const auto read = Plain(field, candidate);
                        if (!read)
                            continue;
                        ++plainMutants;
                        const auto agreed = RoundTrip(field, candidate);
                        ASSERT_TRUE(agreed.has_value()) << '"' << candidate << '"';
                        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*agreed))
                            << '"' << candidate << '"';
                    }
                }
            }
        }
        EXPECT_GT(plainMutants, 0);  // the mutants include other numbers, which are read
    }
}

TEST(PlainFieldNumber, RefusesTextsOfTheWrongWidthOrAnUnknownPattern)
{
    EXPECT_EQ(dataset::PlainFieldNumber("36.00000000", "@@.00000000", 11), 36.0);
    EXPECT_FALSE(dataset::PlainFieldNumber("36.00000000 ", "@@.00000000", 11));
    EXPECT_FALSE(dataset::PlainFieldNumber("  3", "@@@", 4));
    EXPECT_FALSE(dataset::PlainFieldNumber("  3", "@@#", 3));
}

}  // namespace
