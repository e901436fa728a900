// The measure in a plane that spares the checks most geodesics: within its stated error of the
// geodesic wherever it gives a figure, and the decisions made with it those the geodesic makes.

#include "sheets/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using sheets::Datum;
using sheets::LatLon;

// The ellipsoids the checks measure on: GRS 80 (JGD2011), Bessel (the Tokyo datum), WGS 84.
std::vector<const Datum*> Datums(sheets::Geodesy& geodesy)
{
    std::vector<const Datum*> datums;
    std::string error;
    for (const auto japan : {crs::JapanDatum::Jgd2011, crs::JapanDatum::Tokyo})
        datums.push_back(geodesy.DatumOf("19座標系 I", error, japan));
    datums.push_back(geodesy.DatumOf("UTM 54", error));
    return datums;
}

TEST(PlaneDistance, StaysWithinItsErrorOfTheGeodesic)
{
    sheets::Geodesy geodesy;
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> latitude(-Datum::kNearLatitude + Datum::kNearDegrees, Datum::kNearLatitude - Datum::kNearDegrees);
    std::uniform_real_distribution<double> longitude(-180, 180), unit(-1, 1), exponent(-8, std::log10(Datum::kNearDegrees));
    for (const Datum* datum : Datums(geodesy)) {
        ASSERT_NE(datum, nullptr);
        double worst = 0;
        for (int i = 0; i < 20000; ++i) {
            const LatLon a{latitude(random), longitude(random)};
            // Offsets from 10^-8 degrees (a millimetre) to the limit, on either axis or both.
            const double reach = std::pow(10.0, exponent(random)) * 0.999;
            const LatLon b{a.latitude + reach * unit(random), a.longitude + reach * unit(random)};
            const auto plane = datum->PlaneDistance(a, b);
            ASSERT_TRUE(plane.has_value());
            const double exact = datum->Distance(a, b);
            worst = std::max(worst, std::abs(*plane - exact) / exact);
            // At the distance itself and either side of it the answer is the geodesic's.
            for (const double metres : {exact, exact * (1 + 1e-12), exact * (1 - 1e-12), exact * 1.001, exact * 0.999, 5.0})
            {
                ASSERT_EQ(datum->FartherThan(a, b, metres), exact > metres) << metres;
                ASSERT_EQ(datum->Within(a, b, metres), exact <= metres) << metres;
            }
        }
        EXPECT_LE(worst, Datum::kPlaneError) << datum->Name();
    }
}

TEST(PlaneDistance, GivesNoFigureFarApartOrNearThePoles)
{
    sheets::Geodesy geodesy;
    const Datum* datum = Datums(geodesy).front();
    const struct {
        LatLon a, b;
    } rows[] = {
        {{36, 139.5}, {36, 139.5 + 1.01 * Datum::kNearDegrees}},
        {{36, 139.5}, {36 - 1.01 * Datum::kNearDegrees, 139.5}},
        {{36, 179.99}, {36, -179.99}},  // across the antimeridian: near, but not in the plane's terms
        {{85, 10}, {84.99, 10}},
        {{-86, 10}, {-86, 10.01}},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(datum->PlaneDistance(row.a, row.b).has_value()) << row.a.latitude << " " << row.b.longitude;
        // Decided by the geodesic alone.
        const double exact = datum->Distance(row.a, row.b);
        EXPECT_EQ(datum->FartherThan(row.a, row.b, exact), false);
        EXPECT_EQ(datum->FartherThan(row.a, row.b, std::nextafter(exact, 0.0)), true);
    }
    // A place and itself: no distance, and farther than no tolerance below zero.
    EXPECT_FALSE(datum->FartherThan({36, 139.5}, {36, 139.5}, 0));
    EXPECT_TRUE(datum->FartherThan({36, 139.5}, {36, 139.5}, -1e-9));
    // A place that is not a number is neither farther nor within.
    EXPECT_FALSE(datum->FartherThan({NAN, 139.5}, {36, 139.5}, 5));
    EXPECT_FALSE(datum->Within({NAN, 139.5}, {36, 139.5}, 5));
}

}  // namespace
