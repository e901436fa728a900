// The map window started beside a settings file it must not read: it sets the file aside, says
// so, and serves its link with the defaults.

#include "sis_app/headless_gis_fixture.h"
#include "support/process_status.h"

#include <sys/stat.h>

namespace {

TEST_F(HeadlessGisTest, AFifoInPlaceOfTheSettingsIsSetAsideAndTheLinkComesUp)
{
    const fs::path folder = dir_ / "Sorvanta";
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo((folder / "sis.conf").c_str(), 0600), 0);
    StartMapWindow({"--no-auto-open"});
    EXPECT_TRUE(gis_->WaitForErrors("sis.conf is a FIFO, not a regular file: set aside as")) << gis_->Errors();
    const auto probe = testing_support::RunToEnd(GISLINK_SEND_PATH, {"--probe"});
    EXPECT_EQ(probe.status, 0) << probe.errors;
    EXPECT_TRUE(fs::is_fifo(folder / "sis.conf.set-aside"));
}

}  // namespace
