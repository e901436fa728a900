// "_ArgPos$" after a click: the map position rounded to 1 mm, or, near a point item, that
// item's stored position exactly, since the wizard recognises its end points by equality.

#include "engine_fixture.h"
#include "support/wizard_drawing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

namespace sis_test {
namespace {

using sis::MapPoint;

MapPoint ParsePosition(const std::string& text)
{
    MapPoint p;
    gislink::ParseTriple(p.x, p.y, p.z, text);
    return p;
}

class SisClickPosition : public EngineTest {
protected:
    std::string ClickReply(double x, double y)
    {
        StartPick();
        engine.Click(x, y);
        return ArgPos();
    }
};

//   P and Q are point items 1.5 apart on one row; C is a circle's centre, far from both.
//
//        P ----- 1.5 ----- Q                  C
//
const MapPoint P{-12345.6789012345, 67890.123456789, 123.4};
const MapPoint Q{P.x + 1.5, P.y, -99};
// 0.1 + 0.2: sent with all 17 digits, so only the shortest round-trip form gives it back.
const MapPoint R{0.30000000000000004, 5000, 7};
const MapPoint C{500, 500, 0};

struct SnapCase {
    const char* name;
    double clickX, clickY;
    double snapDistance;
    std::optional<MapPoint> reported;  // nullopt: the click's own rounded position, z = 0
};
void PrintTo(const SnapCase& c, std::ostream* out) { *out << c.name; }

class SisSnapping : public SisClickPosition, public testing::WithParamInterface<SnapCase> {
protected:
    void SetUp() override
    {
        // P and Q as the wizard marks its end points: each a point with its circle.
        for (const MapPoint& p : {P, Q})
            ExecuteAll(testing_support::EndPointMarkCommands({p.x, p.y, p.z}));
        Execute("GISCREATEPOINT 0.30000000000000004\x17 5000\x17 7\x17" "By Overlay\x17 0\x17 5");
        Execute(CommandText("GISCREATECIRCLE ", C.x, C.y, C.z, 100.0));
        ASSERT_EQ(engine.Map().Items().size(), 6u);
    }
};

TEST_P(SisSnapping, NearAPointItemReportsItsStoredPositionExactly)
{
    const SnapCase& c = GetParam();
    engine.Settings().snapDistance = c.snapDistance;
    const MapPoint reported = ParsePosition(ClickReply(c.clickX, c.clickY));
    if (c.reported) {
        EXPECT_EQ(reported, *c.reported);  // equality of doubles, not nearness
    } else {
        EXPECT_NEAR(reported.x, c.clickX, 0.0005);
        EXPECT_NEAR(reported.y, c.clickY, 0.0005);
        EXPECT_EQ(reported.z, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, SisSnapping,
    testing::Values(SnapCase{"OnThePoint", P.x, P.y, 1.0, P},
                    SnapCase{"WithinTheDistance", P.x + 0.6, P.y - 0.5, 1.0, P},
                    SnapCase{"NearerToTheSecondPoint", P.x + 1.0, P.y, 1.0, Q},
                    SnapCase{"OutsideTheDistance", P.x - 1.2, P.y, 1.0, std::nullopt},
                    SnapCase{"OutsideASmallerDistance", P.x + 0.6, P.y, 0.1, std::nullopt},
                    SnapCase{"AValueThatNeedsSeventeenDigits", R.x + 0.2, R.y, 1.0, R},
                    SnapCase{"ACircleIsNoPoint", C.x, C.y, 1.0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundingCase {
    const char* name;
    double x, y;
    const char* reply;
};
void PrintTo(const RoundingCase& c, std::ostream* out) { *out << c.name; }

class SisRounding : public SisClickPosition, public testing::WithParamInterface<RoundingCase> {};

TEST_P(SisRounding, BareMapClickIsRoundedToTheMillimetre)
{
    EXPECT_EQ(ClickReply(GetParam().x, GetParam().y), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SisRounding,
    testing::Values(RoundingCase{"Fraction", 1234.56789, 5, "1234.568,5,0"},
                    RoundingCase{"Negative", -98765.4321, -0.25, "-98765.432,-0.25,0"},
                    RoundingCase{"BelowHalfAMillimetreIsZero", -0.0004, 0.0004, "0,0,0"},
                    RoundingCase{"Millimetre", 0.0012, 0.001, "0.001,0.001,0"},
                    RoundingCase{"FifteenDigits", 123456789012.3456, -1.5, "123456789012.346,-1.5,0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wizard reads a click's reply, writes the numbers back in its 15-digit Str form when it
// draws there, and must get the same doubles again: the reply may hold no more than that.
TEST_F(SisClickPosition, RoundedPositionsSurviveTheWizardsStrForm)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> coordinate(-2e6, 2e6);
    for (int i = 0; i < 2000; ++i) {
        const double x = coordinate(random);
        const std::string reply = ClickReply(x, 0);
        const std::string xText = reply.substr(0, reply.find(','));
        const double reported = gislink::NumericValue(xText);

        EXPECT_NEAR(reported, x, 0.0005 + 1e-9) << xText;
        EXPECT_EQ(gislink::NumericValue(gislink::StrForm(reported)), reported) << xText;
        EXPECT_LE(std::count_if(xText.begin(), xText.end(), [](char c) { return c >= '0' && c <= '9'; }), 15)
            << xText;
    }
}

}  // namespace
}  // namespace sis_test
