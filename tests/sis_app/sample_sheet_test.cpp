// The sample sheet in samples/ against its own JSON: the world file puts the drawn frame and
// rivers where the JSON says, the corners are the round latitudes and longitudes the sheet is
// cut on, the location codes say where the end points lie, and the generator still writes the
// committed texts byte for byte.

#include "sample_truth.h"
#include "sis/app/sheet.h"
#include "sis/engine/coordinate_converter.h"
#include "support/child_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace sis {
namespace {

using sis_test::MapPosition;
using sis_test::SamplePath;

constexpr const char* kZoneIX = "19座標系 I";
// The JSON gives positions to the millimetre: about 1e-8 of a degree.
constexpr double kDegreeTolerance = 2e-8;

// Read in binary so that line endings are compared as stored. A file that cannot be opened gives
// an empty string, which differs from any committed text with content.
std::string FileBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The scan and its JSON are loaded once and shared by the suite's tests, which only read them; the
// converter is made anew for each test.
class SisSampleSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        truth_ = new QJsonObject(sis_test::SampleTruth());
        QString error;
        sheet_ = Sheet::Open(SamplePath("sample-sheet.png"), error);
        ASSERT_NE(sheet_, nullptr) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        // truth_ is a plain owning pointer and has to be deleted here; the sheet is released now
        // instead of at program exit.
        sheet_.reset();
        delete truth_;
    }

    // The colour of the scan under a map position, found by running the sheet's image-to-map
    // transform backwards. Rounding down keeps a position just off the sheet from passing for its
    // edge: -0.3 becomes -1, where a bare cast would give column 0.
    static QRgb PixelAt(QPointF map)
    {
        const QPointF image = sheet_->ImageToMap().inverted().map(map);
        return sheet_->Image().pixel(static_cast<int>(std::floor(image.x())), static_cast<int>(std::floor(image.y())));
    }
    // A failed conversion fails the test here and yields a default Geographic, so callers can go
    // on without checking.
    Geographic ToGeographic(QPointF map)
    {
        std::string error;
        const auto geographic = converter_.ToGeographic(kZoneIX, map.x(), map.y(), 0, ConversionSettings{}, error);
        EXPECT_TRUE(geographic) << error;
        return geographic.value_or(Geographic{});
    }

    static inline QJsonObject* truth_ = nullptr;
    static inline std::shared_ptr<Sheet> sheet_;
    CoordinateConverter converter_;
};

TEST_F(SisSampleSheet, CornersAreOnRoundDegreesAndOnTheDrawnFrame)
{
    const QJsonArray corners = (*truth_)[QStringLiteral("corners")].toArray();
    ASSERT_EQ(corners.size(), 4);
    for (const QJsonValue corner : corners) {
        const std::string name = corner[QStringLiteral("name")].toString().toStdString();
        const Geographic g = ToGeographic(MapPosition(corner));
        EXPECT_NEAR(g.latitude, corner[QStringLiteral("latitude")].toDouble(), kDegreeTolerance) << name;
        EXPECT_NEAR(g.longitude, corner[QStringLiteral("longitude")].toDouble(), kDegreeTolerance) << name;
        // Whole minutes and half minutes, as a 5' x 7'30" sheet is cut.
        EXPECT_NEAR(std::remainder(g.latitude * 60, 5), 0, 1e-6) << name;
        // std::remainder measures from the nearest multiple on either side. For 8384.9999999
        // minutes it gives -0.0000001, while fmod would give 7.4999999 and fail a good corner. The
        // tolerance of 1e-6 minutes is about 1.7e-8 of a degree, in line with kDegreeTolerance.
        EXPECT_NEAR(std::remainder(g.longitude * 60, 7.5), 0, 1e-6) << name;
        EXPECT_LT(qGray(PixelAt(MapPosition(corner))), 90) << name << ": the neatline's ink is not there";
    }
}

TEST_F(SisSampleSheet, LocationCodesSayWhereTheEndPointsLie)
{
    const QJsonArray corners = (*truth_)[QStringLiteral("corners")].toArray();
    // Corners 0 and 2 are taken as south-west and north-east, so the order of the JSON's array
    // matters: two opposite corners give all four edges.
    const double south = corners[0][QStringLiteral("latitude")].toDouble(), north = corners[2][QStringLiteral("latitude")].toDouble();
    const double west = corners[0][QStringLiteral("longitude")].toDouble(), east = corners[2][QStringLiteral("longitude")].toDouble();
    for (const QJsonValue end : (*truth_)[QStringLiteral("end_points")].toArray()) {
        const Geographic g = ToGeographic(MapPosition(end));
        // Converted positions carry rounding, so lying on an edge means within the tolerance, not
        // equal to it.
        const auto on = [&](double a, double b) { return std::abs(a - b) < kDegreeTolerance; };
        // A corner lies on two edges at once, so the choice below tries the pairs first: a point
        // both lower and left gets 5, where testing lower first would give 1.
        const bool lower = on(g.latitude, south), upper = on(g.latitude, north), left = on(g.longitude, west),
                   right = on(g.longitude, east);
        // 0 inside; 1 to 4 lower, right, upper, left edge; 5 to 8 lower-left, lower-right,
        // upper-right, upper-left corner.
        const int expected = lower && left ? 5 : lower && right ? 6 : upper && right ? 7 : upper && left ? 8
                             : lower ? 1 : right ? 2 : upper ? 3 : left ? 4 : 0;
        const int number = end[QStringLiteral("number")].toInt();
        EXPECT_EQ(end[QStringLiteral("location")].toInt(), expected) << "end point " << number;
        // Code 0 is what remains when no edge matches, which is also true of a point beyond the
        // sheet, so the bounds are checked separately.
        if (expected == 0) {
            EXPECT_GT(g.latitude, south) << number;
            EXPECT_LT(g.latitude, north) << number;
            EXPECT_GT(g.longitude, west) << number;
            EXPECT_LT(g.longitude, east) << number;
        }
    }
}

TEST_F(SisSampleSheet, SegmentsJoinTheirEndPointsAlongTheDrawnRivers)
{
    const QJsonArray ends = (*truth_)[QStringLiteral("end_points")].toArray();
    // End points are numbered from 1 in array order: number 1 is ends[0].
    const auto endPoint = [&](int number) { return MapPosition(ends[number - 1]); };
    for (const QJsonValue segment : (*truth_)[QStringLiteral("segments")].toArray()) {
        const int number = segment[QStringLiteral("number")].toInt();
        const QJsonArray vertices = segment[QStringLiteral("vertices")].toArray();
        // With three vertices or more, the middle one sampled below is never an end: 3 / 2 is
        // index 1, while with two vertices index 1 would be the downstream end.
        ASSERT_GE(vertices.size(), 3) << number;
        const auto vertex = [&](qsizetype i) { return QPointF(vertices[i][0].toDouble(), vertices[i][1].toDouble()); };
        EXPECT_EQ(vertex(0), endPoint(segment[QStringLiteral("upstream")].toInt())) << number;
        EXPECT_EQ(vertex(vertices.size() - 1), endPoint(segment[QStringLiteral("downstream")].toInt())) << number;
        // The third number of a vertex is its height. Only the two ends are compared, so a rise
        // between them would pass.
        EXPECT_GT(vertices[0][2].toDouble(), vertices[vertices.size() - 1][2].toDouble()) << number << " runs uphill";
        const QRgb water = PixelAt(vertex(vertices.size() / 2));
        // Paper and black ink have nearly equal red and blue, a difference near 0, so a lead of
        // more than 60 tells river blue from both.
        EXPECT_GT(qBlue(water), qRed(water) + 60) << "segment " << number << ": no river drawn at its middle vertex";
    }
}

TEST(SisSampleGenerator, WritesTheCommittedWorldFileAndGeometry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The generator writes into a temporary folder, which leaves the committed sample untouched.
    // The scan itself is not among the files compared.
    const auto run = testing_support::RunToEnd(MAKE_SAMPLE_SHEET_PATH, {dir.path().toStdString(), "--geometry-only"});
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* name : {"sample-sheet.pgw", "sample-sheet.json", "README.md"})
        EXPECT_EQ(FileBytes(dir.filePath(QString::fromLatin1(name))), FileBytes(SamplePath(name)))
            << name << ": run make-sample-sheet samples to bring the sample up to date";
}

}  // namespace
}  // namespace sis
