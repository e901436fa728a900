// The GIS starts without PROJ and GDAL in its memory, headless and with its map window: they are
// loaded at the first conversion and the first scan read through the scan reader. What a
// program names among its needed libraries is checked at build time; this sees what is mapped
// while it serves, so an object made at start that calls into PROJ shows here.

#include "gislink/commands.h"
#include "gislink/link.h"
#include "sis_app/headless_gis_fixture.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Whether a library whose file name starts with `name` is mapped into the process.
bool Mapped(pid_t pid, const std::string& name)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find("/" + name) != std::string::npos;
}

TEST_F(HeadlessGisTest, ProjAndGdalAreLoadedWhenFirstUsedNotAtStart)
{
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "map window" : "headless");
        if (windowed)
            StartMapWindow({"--no-auto-open"});
        else
            StartGis({"--no-auto-open"});
        EXPECT_FALSE(Mapped(gis_->Pid(), "libproj.")) << "PROJ is loaded at start";
        EXPECT_FALSE(Mapped(gis_->Pid(), "libgdal.")) << "GDAL is loaded at start";

        // A conversion in a plane zone needs PROJ: it is there once one has been asked for.
        Link();
        const gislink::Reply reply = gislink::GisGetLatLonHgtFromAxes(Linked(), 22916.2436, 11543.6883, 0, "19座標系 I");
        EXPECT_TRUE(reply);
        EXPECT_TRUE(Mapped(gis_->Pid(), "libproj.")) << "the conversion did not load PROJ";
        gis_.reset();
        link_.reset();
        platform_.reset();
        endpoint_.reset();
    }
}

}  // namespace
