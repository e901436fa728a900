// sorvanta-place as its user runs it: the sample sheet with its world file set aside, placed by
// the corners its README prints.

#include "placing/sample_corners.h"
#include "tools/program_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testing_support::RunCommand;

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char ch : text)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// With std::fixed the precision counts decimals, not significant digits: 1234.567891 stays whole,
// where the default format would give 1234.57 and move the corner by a fraction of a pixel.
std::string Figure(double value)
{
    std::ostringstream text;
    text.precision(6);
    text << std::fixed << value;
    return text.str();
}

class SorvantaPlace : public testing_support::ProgramTest {
protected:
    void SetUp() override
    {
        sample_ = placing_test::SampleSheetScan();
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // sample.
        ASSERT_GT(sample_.width, 0);
        // Only the image is copied. A sample-sheet.pgw found later was therefore written by the
        // program or by the test itself.
        std::filesystem::copy_file(SAMPLES_DIR "/sample-sheet.png", Path("sample-sheet.png"));
    }

    // The scan's corners as arguments: each one's pixel, and its printed latitude and longitude
    // (only the lower-left's with --sheet).
    std::string Corners(const placing_test::SampleScan& scan, bool lowerLeftOnly = false) const
    {
        // Each argument gets a space in front, so the result can be appended straight to other
        // arguments. Four corners of four values make 16; with lowerLeftOnly they are 4 + 3 * 2 =
        // 10. Corner 0 is the lower-left and corner 3 the upper-left, the order the program
        // expects.
        std::string args;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& corner = scan.corners[i];
            args += " " + Figure(corner.pixel.column) + " " + Figure(corner.pixel.row);
            if (!lowerLeftOnly || i == 0)
                args += " " + Quoted(corner.latitude) + " " + Quoted(corner.longitude);
        }
        return args;
    }

    testing_support::CommandResult Place(const std::string& args) const
    {
        return RunCommand(std::string(SORVANTA_PLACE_PATH) + " " + args + " 2>&1");
    }

    // Gives nullopt both when the file is not there and when it does not parse. The stream's state
    // still tells whether the open succeeded, because reading through rdbuf() does not change it.
    std::optional<sis::WorldFile> Written() const
    {
        std::ifstream in(Path("sample-sheet.pgw"));
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        return in ? sis::ParseWorldFile(text.str(), error) : std::nullopt;
    }

    placing_test::SampleScan sample_;
};

TEST_F(SorvantaPlace, WritesTheGeneratorsWorldFileFromThePrintedCorners)
{
    // The image itself stays the same in each row; only the corner pixels passed and the scan
    // compared with are moved. So the result has to come from the corners given.
    const struct {
        const char* name;
        double degrees, dpi;
        const char* options;
    } rows[] = {
        {"as scanned", 0, 200, ""},
        {"turned by 0.5° at 300 dpi", 0.5, 300, ""},
        {"by its lower-left corner", -0.5, 200, " --sheet 25000"},
    };
    for (const auto& row : rows) {
        // Without this, a run that wrote nothing could pass on the world file of the row before.
        std::filesystem::remove(Path("sample-sheet.pgw"));
        const placing_test::SampleScan scan = placing_test::ScanOf(sample_, row.degrees, row.dpi);
        // A row with options is the one with --sheet, so the same test decides that only the
        // lower-left corner's angles are passed.
        const auto result = Place(Quoted(Path("sample-sheet.png")) + " --system '19座標系 I'" + row.options +
                                  Corners(scan, *row.options != '\0'));
        EXPECT_EQ(result.status, 0) << row.name << ": " << result.output;
        EXPECT_NE(result.output.find("lower-left"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("residual px"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("wrote " + Path("sample-sheet.pgw")), std::string::npos) << result.output;
        const auto written = Written();
        ASSERT_TRUE(written) << row.name;
        EXPECT_LT(placing_test::PixelsApart(*written, scan), 0.5) << row.name;
    }
}

// Scanned again, turned on the scanner or at another resolution: the frame's corners are where
// the moved corners say, and the world file placed by them is the one the moved sheet has.
TEST_F(SorvantaPlace, PlacesTheSheetScannedTurnedOrAtAnotherResolution)
{
    const QImage original(QString::fromUtf8(SAMPLES_DIR "/sample-sheet.png"));
    ASSERT_FALSE(original.isNull());
    const struct {
        const char* name;
        double degrees, dpi;
    } rows[] = {{"turned by 0.5°", 0.5, 200}, {"at 150 dpi", 0, 150}};
    for (const auto& row : rows) {
        const placing_test::SampleScan scan = placing_test::ScanOf(sample_, row.degrees, row.dpi);
        QImage rescanned(scan.width, scan.height, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and a turned sheet does not cover all of it. White
        // keeps the uncovered parts from passing for the frame's dark line below.
        rescanned.fill(Qt::white);
        QPainter painter(&rescanned);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(placing_test::ScanMove(sample_, row.degrees, row.dpi));
        painter.drawImage(0, 0, original);
        // The painter has to be finished before the pixels are read and the image is saved; its
        // destructor would run only at the end of the row.
        painter.end();
        for (const auto& corner : scan.corners) {
            // The frame's dark line passes through the corner.
            int darkest = 255;
            // The cast drops the fraction, so column 120.7 looks at columns 119 to 121. Smoothing
            // spreads and lightens a thin line, hence the darkest of nine pixels and a limit of 90
            // rather than black. A corner must lie at least one pixel inside the image.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    darkest = std::min(darkest, qGray(rescanned.pixel(static_cast<int>(corner.pixel.column) + dx,
                                                                      static_cast<int>(corner.pixel.row) + dy)));
            EXPECT_LT(darkest, 90) << row.name << ": " << corner.latitude << " " << corner.longitude;
        }
        ASSERT_TRUE(rescanned.save(QString::fromStdString(Path("rescanned.png"))));
        const auto result = Place(Quoted(Path("rescanned.png")) + " --system '19座標系 I'" + Corners(scan));
        EXPECT_EQ(result.status, 0) << row.name << ": " << result.output;
        std::ifstream in(Path("rescanned.pgw"));
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto written = sis::ParseWorldFile(text.str(), error);
        ASSERT_TRUE(written) << row.name << ": " << error;
        EXPECT_LT(placing_test::PixelsApart(*written, scan), 0.5) << row.name;
        std::filesystem::remove(Path("rescanned.pgw"));
    }
}

TEST_F(SorvantaPlace, RefusesADigitTypedWrongNamingTheCornerAndLeavesTheWorldFileAsItWas)
{
    // A world file that parses but does not fit the sheet, so any rewriting by the program would
    // show in the comparison at the end.
    Write("sample-sheet.pgw", "1\n0\n0\n-1\n0\n0\n");
    placing_test::SampleScan scan = sample_;
    scan.corners[3].longitude = "139°46′00″E";
    const auto result = Place(Quoted(Path("sample-sheet.png")) + " --system '19座標系 I'" + Corners(scan));
    // A refusal of corners that read well but disagree is status 1; input that cannot be used at
    // all is status 2, as the next test has it.
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("refused: the upper-left corner lies"), std::string::npos) << result.output;
    std::ifstream in(Path("sample-sheet.pgw"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n0\n0\n-1\n0\n0\n");
}

TEST_F(SorvantaPlace, TellsBadInputApart)
{
    const std::string scan = Quoted(Path("sample-sheet.png"));
    // The rows cut this string at its spaces. Up to the last space it lacks the upper-left
    // longitude, which leaves 15 values. The search from position 1 skips the leading space, so 1x
    // takes the place of the first pixel column alone.
    const std::string corners = Corners(sample_);
    const struct {
        const char* name;
        std::string args;
        const char* says;
    } rows[] = {
        {"no system", scan + corners, "--system NAME is needed"},
        {"a corner short", scan + " --system '19座標系 I'" + corners.substr(0, corners.rfind(' ')), "16 numbers are needed"},
        {"a system no one lists", scan + " --system 'UTM 61'" + corners, "no coordinate system is called \"UTM 61\""},
        {"a datum of another system", scan + " --system 'UTM 54' --datum tokyo" + corners, "has its own"},
        {"a datum there is not", scan + " --system '19座標系 I' --datum wgs84" + corners, "jgd2011, jgd2000 or tokyo"},
        {"a pixel that is no number", scan + " --system '19座標系 I' 1x" + corners.substr(corners.find(' ', 1)),
         "are not a place on a scan"},
        {"an angle no sheet prints", scan + " --system '19座標系 I' 0 0 '36°05′00″E' 139 1 0 36 139 1 1 36 139 0 1 36 139",
         "the lower-left corner's latitude \"36°05′00″E\""},
        {"no scan", Quoted(Path("missing.png")) + " --system '19座標系 I'" + corners, "there is no scan"},
    };
    for (const auto& row : rows) {
        const auto result = Place(row.args);
        EXPECT_EQ(result.status, 2) << row.name << ": " << result.output;
        EXPECT_NE(result.output.find(row.says), std::string::npos) << row.name << ": " << result.output;
    }
    // One check after the loop covers all the rows, since none of them removes a world file.
    EXPECT_FALSE(std::filesystem::exists(Path("sample-sheet.pgw")));
}

}  // namespace
