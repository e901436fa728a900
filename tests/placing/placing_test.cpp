// Placing a scan by its printed corners: the angles as typed, the fit, and the refusals that
// name the corner at fault.

#include "placing/sample_corners.h"
#include "sis/placing/angle_text.h"
#include "sis/placing/world_file_writing.h"
#include "support/private_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sis::placing {
namespace {

using placing_test::InputFor;
using placing_test::PixelsApart;
using placing_test::SampleSheetScan;
using placing_test::ScanOf;
using Verdict = PlacingOutcome::Verdict;

TEST(PlacingAngles, ReadsDegreesMinutesAndSecondsAsPrintedOrDecimal)
{
    // The rows vary how an angle may be typed: the hemisphere letter before or after, blanks for
    // marks, º for the degree sign, straight quotes or two apostrophes for primes, and a fraction
    // in the last part. Expected values are written as sums so that the parts can be seen:
    // 36°05′30″ is 36 + 5.5/60.
    const struct {
        const char* text;
        AngleAxis axis;
        // S, W and a minus sign turn the whole angle negative, not the degrees alone: -77°30′30″
        // is -(77 + 30.5/60), about -77.508, where adding the minutes to -77 would give -76.492.
        double degrees;
    } rows[] = {
        {"36°05′00″", AngleAxis::Latitude, 36 + 5 / 60.0},
        {"36°05′00″N", AngleAxis::Latitude, 36 + 5 / 60.0},
        {"N 36°05′00″", AngleAxis::Latitude, 36 + 5 / 60.0},
        {"36 05 00", AngleAxis::Latitude, 36 + 5 / 60.0},
        {"36°05'30\"", AngleAxis::Latitude, 36 + 5.5 / 60},
        {"36º05′30''", AngleAxis::Latitude, 36 + 5.5 / 60},
        {"36°5′", AngleAxis::Latitude, 36 + 5 / 60.0},
        {"36°05′00.5″", AngleAxis::Latitude, 36 + 5 / 60.0 + 0.5 / 3600},
        {"139°52.5′E", AngleAxis::Longitude, 139.875},
        {"139.875", AngleAxis::Longitude, 139.875},
        {"0°30′00″S", AngleAxis::Latitude, -0.5},
        {"-77°30′30″", AngleAxis::Longitude, -(77 + 30.5 / 60)},
        {"77°30′30″ W", AngleAxis::Longitude, -(77 + 30.5 / 60)},
        {"180", AngleAxis::Longitude, 180},
    };
    for (const auto& row : rows) {
        std::string error;
        const auto degrees = ParseAngle(row.text, row.axis, error);
        // ASSERT, because the value is dereferenced next; the parser's own message is printed
        // beside the text that failed.
        ASSERT_TRUE(degrees) << row.text << ": " << error;
        EXPECT_NEAR(*degrees, row.degrees, 1e-12) << row.text;
    }
}

TEST(PlacingAngles, RefusesWhatNoSheetPrints)
{
    // Limits are tried just past the edge: one second over 90° for a latitude, half a degree over
    // 180° for a longitude, and 60 for the seconds. The 180 accepted in the test before shows that
    // the limit itself belongs to the range.
    const struct {
        const char* text;
        AngleAxis axis;
        // A piece of the message, so the wording around it may change without failing the row.
        const char* why;
    } rows[] = {
        {"", AngleAxis::Latitude, "no number"},
        {"36°65′00″", AngleAxis::Latitude, "minutes run from 0 to 59"},
        {"36°05′60″", AngleAxis::Latitude, "seconds run from 0 to 59"},
        {"90°00′01″", AngleAxis::Latitude, "within 90°"},
        {"180.5", AngleAxis::Longitude, "within 180°"},
        {"36.5°05′", AngleAxis::Latitude, "only the last part may have a fraction"},
        {"36′05°", AngleAxis::Latitude, "mark stands where"},
        {"139°45′00″N", AngleAxis::Longitude, "E or W"},
        {"-36°05′00″S", AngleAxis::Latitude, "not both"},
        {"36 05 00 00", AngleAxis::Latitude, "three numbers at most"},
        {"36°N05′", AngleAxis::Latitude, "first or last"},
        {"36,5", AngleAxis::Latitude, "not a latitude or longitude"},
    };
    for (const auto& row : rows) {
        // Fresh for each row, so a reason found in it was written by this call.
        std::string error;
        EXPECT_FALSE(ParseAngle(row.text, row.axis, error)) << row.text;
        EXPECT_NE(error.find(row.why), std::string::npos) << row.text << ": " << error;
    }
}

TEST(PlacingAngles, WritesWhatItReads)
{
    EXPECT_EQ(AngleText(36 + 5 / 60.0, AngleAxis::Latitude), "36°05′00″N");
    EXPECT_EQ(AngleText(-(77 + 30.5 / 60), AngleAxis::Longitude), "77°30′30″W");
    // 59.99999 minutes are 59′59.9994″. Rounding has to carry through seconds, minutes and degrees
    // to 140°00′00″; rounding the seconds alone would print 60″, which ParseAngle refuses.
    EXPECT_EQ(AngleText(139 + 59.99999 / 60, AngleAxis::Longitude), "140°00′00″E");
    // Here the text must keep a fraction of a second: 35.123456° is 35°07′24.4416″, and the way
    // there and back may lose a hundredth of a second at most.
    for (const double degrees : {35.123456, -12.5, 0.0}) {
        std::string error;
        // value_or puts a refused text far outside the tolerance, so it fails here with the
        // parser's reason instead of reading an empty optional.
        EXPECT_NEAR(ParseAngle(AngleText(degrees, AngleAxis::Latitude), AngleAxis::Latitude, error).value_or(1e9), degrees,
                    0.01 / 3600) << error;
    }
}

// The sample sheet, with its world file set aside, placed by its printed corners: the world file
// the generator wrote comes back, whether the sheet was scanned as it was, turned on the scanner
// or at another resolution, and with only the lower-left corner typed for a standard sheet.
TEST(PlacingTheSampleSheet, GivesTheGeneratorsWorldFileBack)
{
    const placing_test::SampleScan sample = SampleSheetScan();
    // Stops at once if the sample has no width, since the scans of all the rows are derived from
    // it.
    ASSERT_GT(sample.width, 0);
    const struct {
        const char* name;
        double degrees, dpi;
        StandardSheet sheet;
    } rows[] = {
        {"as scanned", 0, 200, StandardSheet::None},
        {"turned by 0.5°", 0.5, 200, StandardSheet::None},
        {"turned the other way by 0.5°", -0.5, 200, StandardSheet::None},
        {"at 300 dpi", 0, 300, StandardSheet::None},
        {"at 150 dpi, turned by 0.5°", 0.5, 150, StandardSheet::None},
        {"a 1:25,000 sheet by its lower-left corner", 0.5, 200, StandardSheet::Sheet25000},
    };
    CoordinateConverter converter;
    for (const auto& row : rows) {
        const placing_test::SampleScan scan = ScanOf(sample, row.degrees, row.dpi);
        PlacingInput input = InputFor(scan);
        input.sheet = row.sheet;
        // Corner 0 is the lower-left. Corners 1 to 3 lose their typed coordinates but keep their
        // clicked pixels, so the fit still has four points once the kind of sheet has supplied the
        // rest.
        if (row.sheet != StandardSheet::None)
            for (std::size_t i = 1; i < 4; ++i)
                input.corners[i].latitude = input.corners[i].longitude = "";
        const PlacingOutcome outcome = PlaceScan(input, converter);
        ASSERT_EQ(outcome.verdict, Verdict::Placed) << row.name << ": " << outcome.why;
        EXPECT_LT(PixelsApart(outcome.fit->world, scan), 0.5) << row.name;
        // The residuals say how well the corners agree with the fit; whether the fit agrees with
        // the scan's true placing is the separate check above.
        for (const auto& corner : outcome.corners)
            EXPECT_LT(corner->residual->pixels, 0.01) << row.name;
    }
}

TEST(PlacingTheSampleSheet, GivesEachCornersResidualInMetresAndPixels)
{
    // Clicked a pixel off at the upper-right corner: the fit spreads it over the four.
    placing_test::SampleScan scan = SampleSheetScan();
    // Four corners and three coefficients per axis leave one way to misfit, shared equally by the
    // corners of a near rectangle. An error of 1 pixel at one of them shows as 1/4 pixel at all
    // four, so the sizes of the residuals do not tell which corner was clicked wrongly.
    scan.corners[2].pixel.column += 1;
    CoordinateConverter converter;
    const PlacingOutcome outcome = PlaceScan(InputFor(scan), converter);
    ASSERT_EQ(outcome.verdict, Verdict::Placed) << outcome.why;
    for (const auto& corner : outcome.corners) {
        EXPECT_NEAR(corner->residual->pixels, 0.25, 0.01);
        // At 200 dpi a pixel is 25.4/200 = 0.127 mm of paper, which at 1:25,000 is 3.175 m on the
        // ground; a quarter of that is about 0.79 m.
        EXPECT_NEAR(corner->residual->mapUnits, 0.25 * 3.175, 0.01);
    }
    const std::string table = ResidualTable(InputFor(scan), outcome);
    EXPECT_NE(table.find("upper-right"), std::string::npos) << table;
    EXPECT_NE(table.find("36°10′00″N"), std::string::npos) << table;
    EXPECT_NE(table.find("0.250"), std::string::npos) << table;
}

TEST(PlacingTheSampleSheet, RefusesAWrongCornerAndNamesIt)
{
    const placing_test::SampleScan sample = SampleSheetScan();
    const struct {
        const char* name;
        // Index into the corners, counted from the lower-left through the lower-right and
        // upper-right to the upper-left.
        std::size_t corner;
        bool latitude;
        const char* typed;
    } rows[] = {
        {"a minute wrong", 2, true, "36°11′00″N"},
        {"a degree wrong", 0, false, "138°45′00″E"},
        {"tens of seconds wrong", 1, false, "139°52′50″E"},
        {"a minute wrong, turned scan", 3, true, "36°16′00″N"},
    };
    CoordinateConverter converter;
    for (const auto& row : rows) {
        // The row for corner 3 also turns the scan. The conditional in the next statement yields
        // the field itself, not a copy, so the assignment writes into the chosen latitude or
        // longitude of the input.
        PlacingInput input = InputFor(ScanOf(sample, row.corner == 3 ? 0.5 : 0, 200));
        (row.latitude ? input.corners[row.corner].latitude : input.corners[row.corner].longitude) = row.typed;
        const PlacingOutcome outcome = PlaceScan(input, converter);
        // Refused, not BadInput: the typed angle can be read, but the four corners together do not
        // fit.
        EXPECT_EQ(outcome.verdict, Verdict::Refused) << row.name;
        EXPECT_NE(outcome.why.find("the " + std::string(kCornerNames[row.corner]) + " corner lies"), std::string::npos)
            << row.name << ": " << outcome.why;
        // A refusal still brings the fit, so the residuals are there to be shown with the reason.
        ASSERT_TRUE(outcome.fit) << row.name;
        EXPECT_EQ(outcome.corners[row.corner]->residual->pixels, outcome.fit->residuals[row.corner].pixels);
    }
}

TEST(PlacingTheSampleSheet, RefusesCornersClickedInAnotherOrder)
{
    const placing_test::SampleScan sample = SampleSheetScan();
    const struct {
        const char* name;
        // In the row named clockwise, place 3 gets the pixel of corner 1, so the point clicked as
        // the upper-left corner is really the lower-right one.
        std::array<std::size_t, 4> clicked;  // which corner's pixel stands at each place
        const char* says;
    } rows[] = {
        {"two swapped", {0, 2, 1, 3}, "the point clicked as the upper-right corner is the lower-right one"},
        {"clockwise", {0, 3, 2, 1}, "the point clicked as the upper-left corner is the lower-right one"},
        {"from the lower-right", {1, 2, 3, 0}, "the point clicked as the lower-right corner is the lower-left one"},
    };
    CoordinateConverter converter;
    for (const auto& row : rows) {
        PlacingInput input = InputFor(sample);
        // Only the pixels move; the typed coordinates stay at their places, so each pair is sound
        // by itself and the order alone is wrong.
        for (std::size_t i = 0; i < 4; ++i)
            input.corners[i].pixel = sample.corners[row.clicked[i]].pixel;
        const PlacingOutcome outcome = PlaceScan(input, converter);
        EXPECT_EQ(outcome.verdict, Verdict::Refused) << row.name;
        EXPECT_NE(outcome.why.find(row.says), std::string::npos) << row.name << ": " << outcome.why;
    }
}

TEST(PlacingTheSampleSheet, TellsWhatInTheInputIsWrong)
{
    const placing_test::SampleScan sample = SampleSheetScan();
    const struct {
        const char* name;
        // A plain function pointer is enough, since lambdas without captures convert to one. It
        // spoils an otherwise good input in one respect, so the reason given must come from that
        // change.
        void (*spoil)(PlacingInput&);
        const char* says;
    } rows[] = {
        {"a corner not clicked", [](PlacingInput& in) { in.corners[3].pixel.reset(); }, "the upper-left corner is not clicked"},
        {"minutes out of range", [](PlacingInput& in) { in.corners[1].latitude = "36°65′00″N"; },
         "the lower-right corner's latitude \"36°65′00″N\": the minutes run from 0 to 59"},
        {"a name the wizard does not list", [](PlacingInput& in) { in.system = "19座標系 T"; },
         "no coordinate system is called \"19座標系 T\""},
        {"clicks on one line", [](PlacingInput& in) { for (auto& c : in.corners) c.pixel->row = 100; },
         "lie on one line"},
    };
    CoordinateConverter converter;
    for (const auto& row : rows) {
        PlacingInput input = InputFor(sample);
        row.spoil(input);
        const PlacingOutcome outcome = PlaceScan(input, converter);
        // BadInput marks what cannot be fitted at all: a missing click, an unreadable angle, an
        // unknown system, or four clicks in one pixel row, which leave the scale across that row
        // undetermined.
        EXPECT_EQ(outcome.verdict, Verdict::BadInput) << row.name;
        EXPECT_NE(outcome.why.find(row.says), std::string::npos) << row.name << ": " << outcome.why;
    }
}

TEST(PlacingWorldFile, IsWrittenOverTheOneBesideTheScanAndReadsBackExactly)
{
    testing_support::PrivateFolder folder("sorvanta-placing-");
    const std::filesystem::path scan = folder.Path() / "sheet.png";
    // 3.175 / 3 has no short decimal form, so reading it back equal shows that enough digits were
    // written; a text cut at six digits would fail the exact comparisons below.
    const WorldFile world{3.175 / 3, 0.0123, 0.0123, -3.175 / 3, -8154.9875, 19394.4875};
    std::string error;
    // Nothing stands at this path yet, and a world file is refused without its scan.
    EXPECT_FALSE(WriteWorldFile(scan, world, error));
    EXPECT_NE(error.find("there is no scan"), std::string::npos) << error;

    // The unnamed streams close at the end of their statements, so both files are complete before
    // the next call. The content is no image: for this call it is enough that the scan exists.
    std::ofstream(scan) << "scan";
    // An older world file under another ending, in capitals. It has to be the one overwritten,
    // since a new file beside it would leave two placings for one scan.
    std::ofstream(folder.Path() / "sheet.WLD") << "1\n0\n0\n-1\n0\n0\n";
    const auto written = WriteWorldFile(scan, world, error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(written->filename(), "sheet.WLD");
    std::ifstream in(*written);
    std::stringstream text;
    text << in.rdbuf();
    const auto read = ParseWorldFile(text.str(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->a, world.a);
    EXPECT_EQ(read->b, world.b);
    EXPECT_EQ(read->e, world.e);
    EXPECT_EQ(read->c, world.c);
    EXPECT_EQ(read->f, world.f);

    // With no world file left beside the scan, the name comes from the scan's own: sheet.png gives
    // sheet.pgw.
    std::filesystem::remove(*written);
    const auto fresh = WriteWorldFile(scan, world, error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(fresh->filename(), "sheet.pgw");
}

}  // namespace
}  // namespace sis::placing
