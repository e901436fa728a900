// A saved sheet opened again on Windows: the program as its own process (sorvanta_open.exe, the
// program with open_driver.cpp as its test hook), given the whole pass's saved file
// (pass/expected-pass.dat.txt) as its argument, against the test GIS, which clicks the program's
// button when it advertises itself and answers the way back to the map from the pass's
// conversion table. Saved unchanged, the file is byte for byte the one read; with its second
// segment deleted, it is that file without the segment's lines and with its count one lower.
// The driver then stops the GIS (its thread suspended) during an end point's move and gives the
// step up when the program asks (open_driver.cpp).

#include "pass_files.h"
#include "program_process.h"
#include "test_gis_process.h"

#include <QString>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace wine_test {
namespace {

// The segment number of a line of the [Data] section (its fourth field); 0 for any other line.
int SegmentOf(const std::string& line)
{
    std::istringstream fields(line);
    int sheetColumn = 0, sheetRow = 0, code = 0, segment = 0;
    return fields >> sheetColumn >> sheetRow >> code >> segment && fields.peek() != EOF ? segment : 0;
}

TEST(Win32OpenTest, ASheetGivenAsTheArgumentIsCheckedSavedAsReadAndCorrected)
{
    wine_test::ForgetEarlierPasses();
    const std::string folder = TemporaryFolder();
    const std::string sheet = folder + "sorvanta-open.dat", same = folder + "sorvanta-open-same.dat",
                      changed = folder + "sorvanta-open-changed.dat", output = folder + "sorvanta-open-output.txt";
    const std::string read = ExpectedPassBytes(SORVANTA_PASS_DIR);
    {
        std::ofstream file(sheet, std::ios::binary | std::ios::trunc);
        file << read;
    }
    DeleteFileA(same.c_str());
    DeleteFileA(changed.c_str());
    SetEnvironmentVariableA("SORVANTA_OPEN_FILE", sheet.c_str());
    SetEnvironmentVariableA("SORVANTA_OPEN_SAME", same.c_str());
    SetEnvironmentVariableA("SORVANTA_OPEN_CHANGED", changed.c_str());
    TestGisProcess gis({.clickOnAdvertise = AdvertiseClick::Button,
                        .windowClass = kGisFirstWindowClass,
                        .conversionTable = SORVANTA_PASS_DIR "/conversions.txt"});
    {
        ProgramProcess program(QString::fromUtf8(SORVANTA_OPEN_PATH), QString::fromStdString(output).toStdWString(),
                               QString::fromStdString(sheet));
        ASSERT_TRUE(program.Started());
        const long exitCode = program.WaitForExit(60000);
        EXPECT_EQ(exitCode, 0) << "the program said:\n"
                               << ReadBytes(output) << "\nits windows:\n"
                               << program.VisibleWindows().toStdString();
    }
    int conversions = 0;
    for (const Arrival& arrival : gis.Stop()) {
        EXPECT_NE(arrival.message, "NO_CONVERSION") << arrival;
        conversions += arrival.text.rfind("GISGETAXESFROMLATLONHGT$ ", 0) == 0;
    }
    EXPECT_GT(conversions, 0) << "the sheet was drawn from its latitudes and longitudes";

    EXPECT_EQ(ReadBytes(same), read);
    bool counts = false;
    const std::string withoutSegment2 = ExpectedPassBytes(SORVANTA_PASS_DIR, [&counts](std::string& line) {
        if (counts && line == " 2 ")
            line = " 1 ";
        counts = line == "[Number of River Segments]";
        return SegmentOf(line) != 2;
    });
    EXPECT_EQ(ReadBytes(changed), withoutSegment2);
}

}  // namespace
}  // namespace wine_test
