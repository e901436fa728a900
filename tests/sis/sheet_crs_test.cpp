// A sheet that says which coordinate system it is drawn in, and positions converted as another:
// the user is told once for each such system, plainly, and the answers stay the client's.

#include "sis/engine_fixture.h"

#include <proj.h>

namespace {

using sis_test::CommandText;

// The WKT a scan's file would hold for the CRS of that definition.
std::string Wkt(const char* definition)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* crs = proj_create(context, definition);
    const char* wkt = crs ? proj_as_wkt(context, crs, PJ_WKT2_2019, nullptr) : nullptr;
    std::string text = wkt ? wkt : "";
    proj_destroy(crs);
    proj_context_destroy(context);
    return text;
}

class SheetCrs : public sis_test::EngineTest, private sis::EngineObserver {
protected:
    SheetCrs() { engine.AddObserver(*this); }
    ~SheetCrs() override { engine.RemoveObserver(*this); }

    std::string Convert(const std::string& system)
    {
        return Request(CommandText("GISGETLATLONHGTFROMAXES$ ", 22916.2436, 11543.6883, -99.0, system));
    }

    std::vector<std::string> told;

private:
    void SheetCrsDiffers(std::string_view text) override { told.emplace_back(text); }
};

TEST_F(SheetCrs, TellsOnceForEachSystemThatDiffersFromTheSheets)
{
    const std::string answer = Convert("19座標系 I");
    engine.SetSheetCrs("JGD2011 / Japan Plane Rectangular CS IX (EPSG:6677)", Wkt("EPSG:6677"));
    EXPECT_EQ(Convert("19座標系 I"), answer);
    EXPECT_TRUE(told.empty()) << told.front();

    EXPECT_EQ(Convert("UTM 54"), Request(CommandText("GISGETLATLONHGTFROMAXES$ ", 22916.2436, 11543.6883, -99.0, "UTM 54")));
    Convert("UTM 54");
    Convert("座標系");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0],
              "the scan is drawn in JGD2011 / Japan Plane Rectangular CS IX (EPSG:6677), but positions are converted as "
              "\"UTM 54\" (WGS 84 / UTM zone 54N), as the program asks: their latitudes and longitudes are wrong unless "
              "the program's coordinate system is changed to the scan's");
    EXPECT_NE(told[1].find("\"座標系\" (the map's axes taken as longitude and latitude)"), std::string::npos) << told[1];
    EXPECT_EQ(std::count(log.begin(), log.end(), told[0]), 1);

    // The same name on another datum is another system.
    engine.Settings().conversions.japanDatum = sis::JapanDatum::Tokyo;
    Convert("19座標系 I");
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[2].find("Tokyo / Japan Plane Rectangular CS IX"), std::string::npos) << told[2];

    // A new sheet is told of anew; one that says no system, never.
    engine.SetSheetCrs("", "");
    Convert("UTM 54");
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(SheetCrs, TakesTheMapsAxesAsGeographicOnASheetInDegrees)
{
    engine.SetSheetCrs("WGS 84 (EPSG:4326)", Wkt("EPSG:4326"));
    Convert("座標系");
    EXPECT_TRUE(told.empty());
    Convert("UTM 54");
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
