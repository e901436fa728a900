// "GISGETLATLONHGTFROMAXES$": every family of names against PROJ's own command-line tool, the
// zone origins, and the published cross-checks.

#include "engine_fixture.h"

#include "capture/coordinate_systems.h"
#include "sis/engine/coordinate_converter.h"

#include <gmock/gmock.h>

namespace sis_test {
namespace {

using crs::JapanDatum;
using testing::HasSubstr;

struct Geographic {
    double latitude, longitude, height;
};

class SisConversion : public EngineTest {
protected:
    std::string Reply(double x, double y, double z, std::string_view name)
    {
        return Request(CommandText("GISGETLATLONHGTFROMAXES$ ", x, y, z, name));
    }
    Geographic Convert(double x, double y, double z, std::string_view name)
    {
        Geographic g{};
        gislink::ParseTriple(g.latitude, g.longitude, g.height, Reply(x, y, z, name));
        return g;
    }
};

constexpr double kDegrees = 1e-10;  // about 0.01 mm; the approximate transverse Mercator is off by 0.1 mm
const std::string kDefaultTm = crs::ConversionSettings{}.transverseMercator;

struct FamilyCase {
    const char* name;
    const char* system;
    JapanDatum datum;
    std::string transverseMercator;
    double x, y, z;
    double latitude, longitude;  // cs2cs
};
void PrintTo(const FamilyCase& c, std::ostream* out) { *out << c.name; }

class SisConversionFamily : public SisConversion, public testing::WithParamInterface<FamilyCase> {};

TEST_P(SisConversionFamily, AgreesWithCs2cs)
{
    const FamilyCase& c = GetParam();
    engine.Settings().conversions = {c.datum, c.transverseMercator};
    const Geographic g = Convert(c.x, c.y, c.z, c.system);
    EXPECT_NEAR(g.latitude, c.latitude, kDegrees);
    EXPECT_NEAR(g.longitude, c.longitude, kDegrees);
    EXPECT_EQ(g.height, c.z) << "the height comes back unchanged";
    EXPECT_THAT(log, testing::IsEmpty());
}

// Expected values: PROJ 9.1's cs2cs, inverse onto each system's own geodetic CRS. EPSG's
// Japanese grids take the northing first, so their input is "y x"; the others take "x y".
// "+proj=longlat" prints the longitude first.
//   echo "11543.6883 22916.2436" | cs2cs -d 12 EPSG:6677 EPSG:6668
//   echo "80000.25 -15000.5"     | cs2cs -d 12 EPSG:2456 EPSG:4612
//   echo "-20000 5000"           | cs2cs -d 12 EPSG:30161 EPSG:4301
//   echo "450000 5700000"        | cs2cs -d 12 EPSG:32601 EPSG:4326
//   echo "600000 6000000"        | cs2cs -d 12 EPSG:32609 EPSG:4326
//   echo "550000 4200000"        | cs2cs -d 12 EPSG:32610 EPSG:4326
//   echo "388000 3996000"        | cs2cs -d 12 EPSG:32654 EPSG:4326
//   echo "300000 100000"         | cs2cs -d 12 EPSG:32660 EPSG:4326
//   echo "315904 234671"         | cs2cs -d 12 EPSG:29903 EPSG:4300
//   echo "651409.903 313177.270" | cs2cs -d 12 EPSG:27700 EPSG:4277
//   echo "400000 1100000"        | cs2cs -d 12 EPSG:24720 EPSG:4247
//   echo "730000 1157000"        | cs2cs -d 12 +proj=utm +zone=19 +ellps=intl +to +proj=longlat +ellps=intl
//   echo "100000 200000"         | cs2cs -d 12 +proj=tmerc +lat_0=0 +lon_0=0 +k=1 +x_0=0 +y_0=0 +ellps=GRS80
//                                              +to +proj=longlat +ellps=GRS80
//   echo "1000 2000"             | cs2cs -d 12 +proj=tmerc +lat_0=35 +lon_0=135 +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel
//                                              +to +proj=longlat +ellps=bessel
INSTANTIATE_TEST_SUITE_P(
    Families, SisConversionFamily,
    testing::Values(
        FamilyCase{"ZoneIXOnJgd2011", "19座標系 I", JapanDatum::Jgd2011, kDefaultTm, 22916.2436, 11543.6883, 25.5,
                   36.103774791472, 140.087855042173},
        FamilyCase{"ZoneXIVOnJgd2000", "19座標系 N", JapanDatum::Jgd2000, kDefaultTm, -15000.5, 80000.25, -99,
                   26.722057986558, 141.849222818193},
        FamilyCase{"ZoneIOnTokyo", "19座標系 A", JapanDatum::Tokyo, kDefaultTm, 5000, -20000, 0, 32.819613672356,
                   129.553406008940},
        FamilyCase{"Utm1", "UTM  1", JapanDatum::Jgd2011, kDefaultTm, 450000, 5700000, 0, 51.448974405825,
                   -177.719529870780},
        FamilyCase{"Utm9", "UTM  9", JapanDatum::Jgd2011, kDefaultTm, 600000, 6000000, 3, 54.138373317800,
                   -127.469298743645},
        FamilyCase{"Utm10", "UTM 10", JapanDatum::Jgd2011, kDefaultTm, 550000, 4200000, 0, 37.946213365160,
                   -122.430924282476},
        FamilyCase{"Utm54", "UTM 54", JapanDatum::Jgd2011, kDefaultTm, 388000, 3996000, -99, 36.102194045226,
                   139.755740528546},
        FamilyCase{"Utm60", "UTM 60", JapanDatum::Jgd2011, kDefaultTm, 300000, 100000, 0, 0.904282609865,
                   175.202724770918},
        FamilyCase{"IrishGrid", "Irish Grid", JapanDatum::Jgd2011, kDefaultTm, 315904, 234671, 0, 53.349558874045,
                   -6.259289188302},
        FamilyCase{"NationalGrid", "National Grid", JapanDatum::Jgd2011, kDefaultTm, 651409.903, 313177.270, 0,
                   52.657570302646, 1.717921584418},
        FamilyCase{"LaCanoa", "La Canoa, Venezuela", JapanDatum::Jgd2011, kDefaultTm, 400000, 1100000, 0,
                   9.949689736079, -63.912233395434},
        FamilyCase{"LomaQuintina", "Loma Quintina, Caracas", JapanDatum::Jgd2011, kDefaultTm, 730000, 1157000, 0,
                   10.459535230095, -66.898880488544},
        FamilyCase{"TransverseMercatorByDefault", "横ﾒﾙｶﾄﾙ", JapanDatum::Jgd2011, kDefaultTm, 100000, 200000, 0,
                   1.808509066462, 0.898722945186},
        FamilyCase{"TransverseMercatorAsSet", "横ﾒﾙｶﾄﾙ", JapanDatum::Jgd2011,
                   "+proj=tmerc +lat_0=35 +lon_0=135 +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel", 1000, 2000, 0,
                   35.018030857655, 135.010959129137},
        FamilyCase{"AxesTakenAsGeographic", "座標系", JapanDatum::Jgd2011, kDefaultTm, 139.5, 35.25, 12, 35.25, 139.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The zone origins in degrees and minutes, letter by letter (A is zone I, I is zone IX).
struct ZoneOrigin {
    char letter;
    int latitude;
    int longitudeDegrees, longitudeMinutes;
};
constexpr ZoneOrigin kZoneOrigins[] = {
    {'A', 33, 129, 30}, {'B', 33, 131, 0},  {'C', 36, 132, 10}, {'D', 33, 133, 30}, {'E', 36, 134, 20},
    {'F', 36, 136, 0},  {'G', 36, 137, 10}, {'H', 36, 138, 30}, {'I', 36, 139, 50}, {'J', 40, 140, 50},
    {'K', 44, 140, 15}, {'L', 44, 142, 15}, {'M', 44, 144, 15}, {'N', 26, 142, 0},  {'O', 26, 127, 30},
    {'P', 26, 124, 0},  {'Q', 26, 131, 0},  {'R', 20, 136, 0},  {'S', 26, 154, 0},
};

class SisZoneOrigin : public SisConversion, public testing::WithParamInterface<std::tuple<ZoneOrigin, JapanDatum>> {};

TEST_P(SisZoneOrigin, MapOriginIsTheZoneOrigin)
{
    const auto& [zone, datum] = GetParam();
    engine.Settings().conversions.japanDatum = datum;
    const Geographic g = Convert(0, 0, 0, std::string("19座標系 ") + zone.letter);
    EXPECT_NEAR(g.latitude, zone.latitude, 1e-12);
    EXPECT_NEAR(g.longitude, zone.longitudeDegrees + zone.longitudeMinutes / 60.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(AllZones, SisZoneOrigin,
                         testing::Combine(testing::ValuesIn(kZoneOrigins),
                                          testing::Values(JapanDatum::Jgd2011, JapanDatum::Jgd2000, JapanDatum::Tokyo)),
                         [](const auto& info) {
                             const JapanDatum datum = std::get<1>(info.param);
                             return std::string(1, std::get<0>(info.param).letter) +
                                    (datum == JapanDatum::Jgd2011 ? "Jgd2011"
                                     : datum == JapanDatum::Jgd2000 ? "Jgd2000"
                                                                    : "Tokyo");
                         });

double Dms(int degrees, int minutes, double seconds) { return degrees + minutes / 60.0 + seconds / 3600.0; }

// The survey authority's Tsukuba sample: 36°06′13.58925″N 140°05′16.27815″E in zone IX is
// X 11543.6883, Y 22916.2436 on JGD and X 11542.4611, Y 22913.5056 on Tokyo (X the northing).
TEST_F(SisConversion, TsukubaSampleOnEachDatum)
{
    struct Row {
        JapanDatum datum;
        double northing, easting;
    };
    for (const Row& row : {Row{JapanDatum::Jgd2011, 11543.6883, 22916.2436}, Row{JapanDatum::Jgd2000, 11543.6883, 22916.2436},
                           Row{JapanDatum::Tokyo, 11542.4611, 22913.5056}}) {
        engine.Settings().conversions.japanDatum = row.datum;
        const Geographic g = Convert(row.easting, row.northing, 0, "19座標系 I");
        EXPECT_NEAR(g.latitude, Dms(36, 6, 13.58925), 1e-8) << static_cast<int>(row.datum);
        EXPECT_NEAR(g.longitude, Dms(140, 5, 16.27815), 1e-8) << static_cast<int>(row.datum);
    }
}

// The Ordnance Survey's worked example on OSGB36, to its four decimals of a second.
TEST_F(SisConversion, OrdnanceSurveyExample)
{
    const Geographic g = Convert(651409.903, 313177.270, 0, "National Grid");
    EXPECT_NEAR(g.latitude, Dms(52, 39, 27.2531), 0.0001 / 3600);
    EXPECT_NEAR(g.longitude, Dms(1, 43, 4.5177), 0.0001 / 3600);
}

TEST_F(SisConversion, ReplyIsThreeNumbersOfFifteenDigitsAtMost)
{
    const std::string reply = Reply(22916.2436, 11543.6883, -99, "19座標系 I");
    EXPECT_THAT(reply, testing::MatchesRegex(R"(-?[0-9.]+,-?[0-9.]+,-99)"));
    for (const char* part : {"36.1037747914", "140.087855042"})
        EXPECT_THAT(reply, HasSubstr(part));
    EXPECT_LE(reply.substr(0, reply.find(',')).size(), 16u) << "15 digits and the period";
}

TEST_F(SisConversion, EveryNameOfTheCoordinatePageIsKnown)
{
    const auto names = capture::CoordinateSystemNames();
    ASSERT_EQ(names.size(), 85u);
    for (const std::string& name : names)
        EXPECT_THAT(Reply(1000, 2000, 0, name), testing::MatchesRegex(R"([-0-9.]+,[-0-9.]+,0)")) << name;
    EXPECT_THAT(log, testing::IsEmpty());
}

// The way back, which the review of a saved dataset draws by: every system brings a converted
// position back to within a millimetre of where it was.
TEST(SisConversionBack, EverySystemBringsAConvertedPositionBack)
{
    sis::CoordinateConverter converter;
    const crs::ConversionSettings settings;
    for (const std::string& name : capture::CoordinateSystemNames()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto there = converter.ToGeographic(name, 1234.5, -2345.25, 7, settings, error);
        ASSERT_TRUE(there) << error;
        const auto back = converter.FromGeographic(name, there->latitude, there->longitude, settings, error);
        ASSERT_TRUE(back) << error;
        EXPECT_NEAR(back->x, 1234.5, 1e-3);
        EXPECT_NEAR(back->y, -2345.25, 1e-3);
    }
    std::string error;
    EXPECT_FALSE(converter.FromGeographic("未知", 35, 139, settings, error));
    EXPECT_THAT(error, HasSubstr("no coordinate system"));
}

// The same way back asked for by the wizard, which draws a saved sheet by it: the reply's axes
// converted again give the latitude and longitude asked about, the height is the z.
TEST_F(SisConversion, AxesAskedForFromALatitudeAndLongitudeConvertBackToThem)
{
    const Geographic there = Convert(22916.2436, 11543.6883, 250, "19座標系 I");
    double x = 0, y = 0, z = 0;
    gislink::ParseTriple(x, y, z,
                         Request(CommandText("GISGETAXESFROMLATLONHGT$ ", there.latitude, there.longitude, 250.5,
                                             std::string_view("19座標系 I"))));
    EXPECT_NEAR(x, 22916.2436, 1e-6);
    EXPECT_NEAR(y, 11543.6883, 1e-6);
    EXPECT_EQ(z, 250.5);
    EXPECT_EQ(Request(CommandText("GISGETAXESFROMLATLONHGT$ ", 36.0, 140.0, 0.0, std::string_view("UTM 61"))), "");
    EXPECT_THAT(log, testing::ElementsAre(HasSubstr("no coordinate system")));
}

class SisUnknownSystem : public SisConversion, public testing::WithParamInterface<const char*> {};

TEST_P(SisUnknownSystem, GivesAnEmptyReplyAndALogLine)
{
    EXPECT_EQ(Reply(1000, 2000, 0, GetParam()), "");
    EXPECT_THAT(log, testing::ElementsAre(HasSubstr("no coordinate system")));
}

// Exact matching: no trimming, no other spacing, no other width of katakana, no partial match.
INSTANTIATE_TEST_SUITE_P(Names, SisUnknownSystem,
                         testing::Values("", "UTM 0", "UTM  0", "UTM 61", "UTM 05", "UTM 5", " UTM 10", "UTM 10 ",
                                         "UTM10", "19座標系 T", "19座標系 a", "19座標系A", "19座標系 AB", "座標系 ",
                                         "座標", "横メルカトル", "Irish grid", "National Grid ",
                                         "La Canoa Venezuela", "Loma Quintana, Caracas"));

}  // namespace
}  // namespace sis_test
