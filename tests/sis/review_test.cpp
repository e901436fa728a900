// A saved dataset brought back onto its map: the sample sheet's pass, whose every position was
// clicked at a known place of the sheet (tests/data/sample-sheet-pass.sh).

#include "sis/review/dataset_review.h"

#include "dataset/dataset_file.h"
#include "dataset/dataset_reader.h"
#include "support/dataset_samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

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

std::string Edited(const std::string& bytes, void (*edit)(dataset::Sheet&))
{
    auto read = dataset::ReadDataset(bytes);
    edit(*read.sheet);
    return dataset::DatasetFileBytes(dataset::ContentOf(*read.sheet));
}

// End point 4 (the lower-right corner) and segment 3's end at it moved 111 m south, off the
// sheet: a warning, an error and a warning at one place give one place, the error first.
TEST(DatasetReview, ThreeFindingsAtOnePlaceAreOnePlaceWithTheErrorFirst)
{
    const std::string bytes = Edited(testing_support::SampleSheetPassBytes(), [](dataset::Sheet& sheet) {
        sheet.endPoints[3].position.latitude -= 0.001;
        sheet.segments[2].points.back().position.latitude -= 0.001;
    });
    sis::CoordinateConverter converter;
    const review::ReviewResult result = review::ReviewDataset(bytes, converter, crs::ConversionSettings{});
    ASSERT_TRUE(result.review);
    const review::DatasetReview& r = *result.review;
    std::vector<const review::FindingPlace*> crowded;
    for (const review::FindingPlace& place : r.places)
        if (place.findings.size() > 1)
            crowded.push_back(&place);
    ASSERT_EQ(crowded.size(), 1u);
    const std::string text = review::FindingsText(r, crowded[0]->findings);
    EXPECT_THAT(text, testing::StartsWith("line 22: error: end point 4 is coded 6 (the lower-right corner) but lies 111.0 m "
                                          "from it\n"));
    EXPECT_THAT(text, HasSubstr("\nline 22: warning: end point 4 lies 111.0 m outside the sheet"));
    EXPECT_THAT(text, HasSubstr("\nline 41: warning: the point of segment 3 lies 111.0 m outside the sheet"));
}

double DistanceToLine(const sis::MapPoint& p, const sis::MapPoint& a, const sis::MapPoint& b)
{
    return std::abs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
}

// A crossing's ring stands where the legs meet, not at the first point of either leg.
TEST(DatasetReview, ACrossingIsPlacedWhereTheLegsMeet)
{
    const std::string bytes = Edited(testing_support::GeneratedSheetBytes(0, 0, 255 + 255 * 5), [](dataset::Sheet& sheet) {
        sheet.segments[16].points[2].position.latitude = sheet.endPoints[0].position.latitude - 0.0001;
    });
    sis::CoordinateConverter converter;
    const review::ReviewResult result = review::ReviewDataset(bytes, converter, crs::ConversionSettings{});
    ASSERT_TRUE(result.review);
    const review::DatasetReview& r = *result.review;
    const auto& one = r.segments[0].points;
    const auto& seventeen = r.segments[16].points;
    int crossings = 0;
    for (const review::FindingMark& mark : r.findings) {
        if (mark.finding.message.find("crosses") == std::string::npos)
            continue;
        ++crossings;
        ASSERT_TRUE(mark.at);
        // On segment 1's straight row and on one of segment 17's two legs through it.
        EXPECT_LT(DistanceToLine(*mark.at, one.front(), one.back()), 0.5) << mark.finding.message;
        EXPECT_LT(std::min(DistanceToLine(*mark.at, seventeen[1], seventeen[2]),
                           DistanceToLine(*mark.at, seventeen[2], seventeen[3])),
                  0.5)
            << mark.finding.message;
        EXPECT_GT(std::hypot(mark.at->x - seventeen[1].x, mark.at->y - seventeen[1].y), 50) << mark.finding.message;
    }
    EXPECT_EQ(crossings, 4);
}

}  // namespace
