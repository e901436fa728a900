/*
 * Composes the three kinds of dataset line, for corners, end points and segment points, and
 * compares each with its exact text and length. A value too long for its column is cut on the
 * right, so the columns after it stay in place and the line length does not change.
 */
#include "dataset/data_lines.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using namespace dataset;

// A corner line is longitude 12, latitude 11 and elevation 7 with two separating spaces: 12 + 1 +
// 11 + 1 + 7 = 32.
constexpr std::size_t kCornerLength = 32;
constexpr std::size_t kEndPointLength = 45;
constexpr std::size_t kSegmentLength = 55;

TEST(DatasetLines, ComposedLinesHaveTheirLayoutAndLength)
{
    // Latitude is passed before longitude, but the line has longitude first. Decimals past the
    // eighth are dropped, not rounded: 34.123456789012 gives 34.12345678. Shorter degrees are
    // padded on the left, so 5.5 becomes " 5.50000000". Overlong values lose their last
    // characters, even from whole numbers: end point 12345 is written as 1234.
    const struct {
        const char* name;
        std::string line;
        const char* expected;
        std::size_t length;
    } rows[] = {
        {"corner example", ComposeCornerLine(34.75, 135.5, 0), "135.50000000 34.75000000 0.00   ", kCornerLength},
        {"corner without elevation", ComposeCornerLine(34.123456789012, 135.123456789, -99),
         "135.12345678 34.12345678 -99.00 ", kCornerLength},
        {"corner with overlong fields cut", ComposeCornerLine(-12.5, -135.5, 12345.678),
         "-135.5000000 -12.5000000 12345.6", kCornerLength},

        {"end point example", ComposeEndPointLine(3, 34.75, 135.5, 12.3, 5),
         "   3 135.50000000 34.75000000 12.30        5 ", kEndPointLength},
        {"end point with one-digit degrees", ComposeEndPointLine(12, 5.5, 35.125, 0, 0),
         "  12  35.12500000  5.50000000 0.00         0 ", kEndPointLength},
        {"end point with overlong number cut", ComposeEndPointLine(12345, 34.75, 135.5, 8848, 8),
         "1234 135.50000000 34.75000000 8848.00      8 ", kEndPointLength},

        {"segment first point", ComposeSegmentLine(7, 12, 3, 1, 5, 34.75, 135.5, 12.3),
         "  7  12    3   1  5  135.50000000 34.75000000 12.30   0", kSegmentLength},
        {"segment inner point", ComposeSegmentLine(7, 12, 0, 1, -1, 34.7625, 135.52, -99),
         "  7  12    0   1 -1  135.52000000 34.76250000 -99.00  0", kSegmentLength},
        {"segment last point", ComposeSegmentLine(7, 12, -8, 1, 0, 34.8, 135.6, 5),
         "  7  12   -8   1  0  135.60000000 34.80000000 5.00    0", kSegmentLength},
        {"segment with full-width numbers", ComposeSegmentLine(999, 999, -255, 255, 8, 5.5, 5.5, 0.004),
         "999 999 -255 255  8    5.50000000  5.50000000 0.00    0", kSegmentLength},
        {"segment with overlong fields cut",
         ComposeSegmentLine(1234, 5678, 12345, 1000, 123, -12.5, -135.5, -1234.567),
         "123 567 1234 100 123 -135.5000000 -12.5000000 -1234.5 0", kSegmentLength},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.line, row.expected);
        // Bytes and characters agree here because the lines are ASCII. The check also catches a
        // miscounted space in the expected text.
        EXPECT_EQ(row.line.size(), row.length);
    }
}

}  // namespace
