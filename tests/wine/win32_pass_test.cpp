// A whole pass on Windows: the program as its own process (sorvanta_pass.exe, the program with
// the pass driver of pass_driver.cpp as its test hook) against the test GIS, which clicks the
// program's button when it advertises itself, answers the map user's picks from pass/picks.txt
// and the conversions from pass/conversions.txt (cs2cs). The saved file must be, byte for byte,
// pass/expected-pass.dat.txt, which make-pass-files.sh made from that table.

#include "pass_files.h"
#include "program_process.h"
#include "test_gis_process.h"

#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace wine_test {
namespace {

std::vector<std::string> ReadPicks()
{
    std::vector<std::string> picks;
    std::istringstream lines(ReadBytes(SORVANTA_PASS_DIR "/picks.txt"));
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] != '#')
            picks.push_back(line);
    return picks;
}

TEST(Win32PassTest, APassThroughTheWizardSavesTheDatasetOfTheConversionTable)
{
    wine_test::ForgetEarlierPasses();
    const std::vector<std::string> picks = ReadPicks();
    ASSERT_FALSE(picks.empty());
    const std::string saved = TemporaryFolder() + "sorvanta-pass.dat";
    const std::string output = TemporaryFolder() + "sorvanta-pass-output.txt";
    DeleteFileA(saved.c_str());
    SetEnvironmentVariableA("SORVANTA_PASS_SAVE", saved.c_str());

    TestGisProcess gis({.clickOnAdvertise = AdvertiseClick::Button,
                        .windowClass = kGisFirstWindowClass,
                        .picks = picks,
                        .conversionTable = SORVANTA_PASS_DIR "/conversions.txt"});
    {
        ProgramProcess program(QString::fromUtf8(SORVANTA_PASS_PATH), QString::fromStdString(output).toStdWString());
        ASSERT_TRUE(program.Started());
        const long exitCode = program.WaitForExit(60000);
        EXPECT_EQ(exitCode, 0) << "the pass said:\n"
                               << ReadBytes(output) << "\nits windows:\n"
                               << program.VisibleWindows().toStdString();
    }
    const std::vector<Arrival> heard = gis.Stop();

    // The GIS's last words, for a pass that stopped.
    std::string last;
    for (std::size_t k = heard.size() > 12 ? heard.size() - 12 : 0; k < heard.size(); ++k)
        last += heard[k].message + " " + std::to_string(heard[k].wParam) + " " + heard[k].text + "\n";
    SCOPED_TRACE("the GIS heard last:\n" + last);
    int picked = 0;
    for (const Arrival& arrival : heard) {
        EXPECT_EQ(arrival.message.rfind("WM_GISLINK_", 0), 0u) << arrival;
        picked += arrival.message == "WM_GISLINK_EXECUTE" && arrival.text == "GISSWITCHCOMMAND AComGetArg";
    }
    EXPECT_EQ(picked, static_cast<int>(picks.size())) << "every pick of the script, and no other";
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().message, "WM_GISLINK_ADVERTISE");
    EXPECT_EQ(heard.back(), (Arrival{"WM_GISLINK_RELEASE", 0, heard.back().lParam, ""})) << "the program's end";

    EXPECT_EQ(ReadBytes(saved), ExpectedPassBytes(SORVANTA_PASS_DIR));
}

}  // namespace
}  // namespace wine_test
