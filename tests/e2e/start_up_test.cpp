// The wizard as its own program against `sis --headless`: start-up advertises the link window,
// the GIS posts its click, the wizard opens its main window and hands the GIS back.

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

TEST(WizardProgramTest, StartUpIsOpenedByTheGisClickAndEndsOnSigterm)
{
    const fs::path dir = fs::temp_directory_path() / ("sorvanta-e2e-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    fs::permissions(dir, fs::perms::owner_all);
    // Removed however the case ends, once both programs are gone.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removal(&dir, [](const fs::path* d) {
        fs::remove_all(*d);
    });
    const std::string env = "SORVANTA_WINMSG_DIR=" + dir.string();
    {
        ChildProcess gis(SIS_PATH, {"--headless"}, {env});
        ASSERT_TRUE(gis.WaitForErrors("serving the link window")) << gis.Errors();
        // A home of its own: the single-instance lock and settings stay out of the user's.
        ChildProcess wizard(SORVANTA_PATH, {},
                            {env, "QT_QPA_PLATFORM=offscreen", "HOME=" + dir.string(), "XDG_RUNTIME_DIR=" + dir.string(),
                             "XDG_CONFIG_HOME=" + dir.string()});

        const std::string advertised = "sis: advertised by window ";
        ASSERT_TRUE(gis.WaitForErrors(advertised, std::chrono::seconds(20))) << gis.Errors();
        const std::string after = gis.Errors().substr(gis.Errors().find(advertised) + advertised.size());
        const std::string window = after.substr(0, after.find('\n'));
        // The click is posted while the advertise message is handled; Load then releases the GIS,
        // and the click's handler releases it once more after showing the main window.
        const std::string expected = advertised + window + "\nsis: posted message 0xF5 to window " + window +
                                     "\nsis: released with 1\nsis: released with 1\n";
        EXPECT_TRUE(gis.WaitForErrors(expected, std::chrono::seconds(20))) << gis.Errors();

        EXPECT_EQ(wizard.Terminate(), SIGTERM);
        EXPECT_EQ(wizard.Errors().find("sorvanta:"), std::string::npos) << wizard.Errors();
    }
}

}  // namespace
