// A saved dataset brought back onto its map: the sample sheet's pass, whose every position was
// clicked at a known place of the sheet (tests/data/sample-sheet-pass.sh).

#include "sis/review/dataset_review.h"

#include "support/dataset_samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Eight decimals of a degree, cut: a position comes back within about a millimetre.
constexpr double kMetres = 0.002;

void ExpectAt(const sis::MapPoint& at, double x, double y)
{
    EXPECT_NEAR(at.x, x, kMetres);
    EXPECT_NEAR(at.y, y, kMetres);
}

TEST(DatasetReview, TheSamplePassComesBackWhereItWasClicked)
{
    sis::CoordinateConverter converter;
    const review::ReviewResult result =
        review::ReviewDataset(testing_support::SampleSheetPassBytes(), converter, crs::ConversionSettings{});
    ASSERT_TRUE(result.review) << (result.unreadable.empty() ? "" : result.unreadable.front().message);
    const review::DatasetReview& r = *result.review;

    EXPECT_EQ(r.coordinateSystem, "19座標系 I");
    ExpectAt(r.corners[0], -7504.978, 9248.938);
    ExpectAt(r.corners[2], 3748.525, 18492.379);

    ASSERT_EQ(r.endPoints.size(), 5u);
    ExpectAt(r.endPoints[1].at, -299.882, 18491.580);
    EXPECT_EQ(r.endPoints[1].locationCode, 3);
    EXPECT_EQ(r.endPoints[1].at.z, 300);
    EXPECT_EQ(r.endPoints[3].locationCode, 6);

    // 1 -> 3 and 2 -> 3 meet at end point 3 and go on to 4 as one river of the second order.
    ASSERT_EQ(r.segments.size(), 3u);
    std::vector<int> orders;
    for (const review::SegmentCourse& s : r.segments)
        orders.push_back(s.strahler);
    EXPECT_THAT(orders, ElementsAre(1, 1, 2));
    ASSERT_EQ(r.segments[1].points.size(), 5u);
    ExpectAt(r.segments[1].points.front(), -75.016, 13128.966);
    ExpectAt(r.segments[1].points.back(), -299.882, 18491.580);

    // End point 5 on the right edge is no segment's end: the checker's finding stands on it.
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_THAT(r.findings[0].finding.message, HasSubstr("5"));
    ASSERT_TRUE(r.findings[0].at);
    ExpectAt(*r.findings[0].at, 3750.032, 14978.940);
}

TEST(DatasetReview, AFileThatCannotBeReadOrDrawnSaysWhy)
{
    sis::CoordinateConverter converter;
    std::string unknownSystem = testing_support::SampleSheetPassBytes();
    const std::string name = "19\x8d\xc0\x95\x57\x8c\x6e I";  // 19座標系 I in code page 932
    ASSERT_NE(unknownSystem.find(name), std::string::npos);
    unknownSystem.replace(unknownSystem.find(name), name.size(), "Nowhere");
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } rows[] = {
        {"NotADataset", "garbage\r\n", "[Comment]"},
        {"AnUnknownSystem", unknownSystem, "no coordinate system"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const review::ReviewResult result = review::ReviewDataset(row.bytes, converter, crs::ConversionSettings{});
        EXPECT_FALSE(result.review);
        ASSERT_FALSE(result.unreadable.empty());
        EXPECT_THAT(result.unreadable.front().message, HasSubstr(row.says));
    }
}

}  // namespace
