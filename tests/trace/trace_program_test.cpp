// sorvanta-trace: its command line (coordinates with a minus are no options), its output and its
// exit status over a scan written with its world file.

#include "support/trace_sheet.h"
#include "tools/program_fixture.h"
#include "scan_resolution.h"
#include "trace_arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sis::trace::Point;

// Checks the tool on two levels: word lists go straight to the argument parser in-process, while
// the later tests run the built program and judge its exit status and printed text. For those, a
// drawn sheet is saved under a test path first, and its known river then serves twice, to pick the
// clicks and to measure the course that comes back. Clicks become command-line words, and the
// printed lines are read back into points. The last test also asks the resolution reader directly.
struct ArgumentCase {
    std::string name;
    std::vector<std::string> words;
    bool valid;
    // A refused case leaves both at 0, as they are not compared. In a valid case a scale of 0
    // means no --scale was given.
    std::size_t clicks = 0;
    double scale = 0;
};

void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

class TraceArgumentCases : public testing::TestWithParam<ArgumentCase> {};

TEST_P(TraceArgumentCases, Parse)
{
    const ArgumentCase& c = GetParam();
    std::string error;
    const auto arguments = trace_tool::ParseTraceArguments(c.words, error);
    // Must stop the test on a mismatch: the lines below dereference the optional.
    ASSERT_EQ(arguments.has_value(), c.valid) << error;
    if (!c.valid) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(arguments->clicks.size(), c.clicks);
    EXPECT_EQ(arguments->scale.value_or(0), c.scale);
}

// Two numbers make a click, so six after the scan give 3 clicks, while three are refused as odd
// and two as a single click. The names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Words, TraceArgumentCases,
    testing::Values(
        ArgumentCase{"negative_coordinates", {"s.png", "-7504.978", "-9248.938", "-7400", "9240.5"}, true, 2},
        ArgumentCase{"options_first", {"--scale", "50000", "--ink", "30,105,205", "s.png", "1", "2", "3", "4", "5", "6"},
                     true, 3, 50000},
        ArgumentCase{"after_double_dash", {"--", "-scan.png", "1", "2", "3", "4"}, true, 2},
        ArgumentCase{"odd_count", {"s.png", "1", "2", "3"}, false},
        ArgumentCase{"one_click", {"s.png", "1", "2"}, false},
        ArgumentCase{"no_scan", {}, false},
        ArgumentCase{"unknown_option", {"--fast", "s.png", "1", "2", "3", "4"}, false},
        ArgumentCase{"not_a_number", {"s.png", "1", "2", "3", "4x"}, false},
        ArgumentCase{"bad_ink", {"--ink", "30,105", "s.png", "1", "2", "3", "4"}, false},
        ArgumentCase{"ink_out_of_range", {"--ink", "30,105,256", "s.png", "1", "2", "3", "4"}, false},
        ArgumentCase{"bad_scale", {"--scale", "-5", "s.png", "1", "2", "3", "4"}, false},
        ArgumentCase{"scale_without_value", {"s.png", "1", "2", "3", "4", "--scale"}, false}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

class SorvantaTrace : public testing_support::ProgramTest {
protected:
    // A sheet written as PNG with its world file; `gapMm` leaves the river undrawn halfway.
    trace_sheets::TestSheet Sheet(const std::string& name, double gapMm)
    {
        trace_sheets::SheetSpec spec;
        spec.width = 1200;
        spec.height = 600;
        spec.hazards.gapMm = gapMm;
        trace_sheets::TestSheet sheet = trace_sheets::MakeTestSheet(spec);
        // An ASSERT cannot be used here, since it returns void and this function returns the
        // sheet.
        EXPECT_TRUE(trace_sheets::SaveTestSheet(sheet, QString::fromStdString(Path(name))));
        return sheet;
    }
    static std::string Words(const std::vector<Point>& clicks)
    {
        std::ostringstream out;
        // The default of 6 significant digits would turn -7504.978 into -7504.98.
        out.precision(10);
        for (const Point& p : clicks)
            out << ' ' << p.x << ' ' << p.y;
        return out.str();
    }
    static testing_support::CommandResult Run(const std::string& arguments)
    {
        return testing_support::RunCommand(std::string(SORVANTA_TRACE_PATH) + " " + arguments + " 2>&1");
    }
    static std::vector<Point> Course(const std::string& output)
    {
        std::istringstream lines(output);
        std::vector<Point> course;
        // Reading ends at the first text that is not a pair of numbers, so an error message yields
        // an empty course.
        for (Point p; lines >> p.x >> p.y;)
            course.push_back(p);
        return course;
    }
};

TEST_F(SorvantaTrace, PrintsTheCourseFromClickToClick)
{
    const auto sheet = Sheet("river.png", 0);
    const std::vector<Point> clicks{trace_sheets::Along(sheet.river, 60), trace_sheets::Along(sheet.river, 600),
                                    trace_sheets::Along(sheet.river, 1100)};
    ASSERT_LT(clicks.front().x, 0);  // the coordinates are negative
    const auto result = Run("--scale 25000 " + Path("river.png") + Words(clicks));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::vector<Point> course = Course(result.output);
    // Also guards front() and back() below against an empty course.
    ASSERT_GT(course.size(), 10u);
    const double pixel = sheet.transform.a;
    EXPECT_LT(std::hypot(course.front().x - clicks.front().x, course.front().y - clicks.front().y), pixel);
    EXPECT_LT(std::hypot(course.back().x - clicks.back().x, course.back().y - clicks.back().y), pixel);
    for (const Point& p : course)
        EXPECT_LT(trace_sheets::DistanceTo(sheet.river, p), 2 * pixel);
}

TEST_F(SorvantaTrace, ExitStatus)
{
    // 4 mm at 1:25,000 is 100 m of missing river. Halfway falls between the clicks at 400 and 900,
    // the second run; the program counts runs from 1.
    const auto gap = Sheet("gap.png", 4);
    const std::vector<Point> clicks{trace_sheets::Along(gap.river, 100), trace_sheets::Along(gap.river, 400),
                                    trace_sheets::Along(gap.river, 900)};
    const auto refused = Run(Path("gap.png") + Words(clicks));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("run 2"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("gap"), std::string::npos) << refused.output;

    EXPECT_EQ(Run(Path("gap.png") + Words(clicks) + " 5").status, 2);  // an odd count
    EXPECT_EQ(Run(Path("missing.png") + Words(clicks)).status, 2);
    Write("plain.png", "not a picture");
    EXPECT_EQ(Run(Path("plain.png") + Words(clicks)).status, 2);
    // Only the picture is copied, so it still decodes but has nothing to place it on the map.
    std::filesystem::copy_file(Path("gap.png"), Path("alone.png"));
    EXPECT_EQ(Run(Path("alone.png") + Words(clicks)).status, 2);  // no world file
    EXPECT_EQ(Run(Path("gap.png") + " 1 2 3 4").status, 2);       // clicks off the scan
}

// A 400 dpi scan whose world file gives pixels of a 1:50,000 sheet: its points are spaced for
// 1:50,000 (at least 0.4 mm, 20 m, apart) unless --scale says otherwise.
TEST_F(SorvantaTrace, ScaleFromTheResolutionTag)
{
    trace_sheets::SheetSpec spec;
    spec.width = 1200;
    spec.height = 600;
    trace_sheets::TestSheet sheet = trace_sheets::MakeTestSheet(spec);
    auto& t = sheet.transform;
    // Doubling a and e keeps the origin (c, f) fixed, so each point moves to twice its distance
    // from it. The river itself stays in the old coordinates.
    auto widen = [&](Point p) { return Point{t.c + 2 * (p.x - t.c), t.f + 2 * (p.y - t.f)}; };
    const std::vector<Point> clicks{widen(trace_sheets::Along(sheet.river, 60)), widen(trace_sheets::Along(sheet.river, 1100))};
    t.a *= 2;
    t.e *= 2;
    ASSERT_TRUE(trace_sheets::SaveTestSheet(sheet, QString::fromStdString(Path("tagged.png"))));
    // PNG stores whole pixels per metre: 400 dpi is 15748.03, kept as 15748, so the answer is not
    // exact.
    EXPECT_NEAR(trace_tool::ScanDotsPerInch(Path("tagged.png")).value_or(0), 400, 0.05);

    // Skips the first and last legs, which end on clicks and may be shorter than the spacing. With
    // fewer than four points it returns 1e9.
    auto shortest = [](const std::vector<Point>& course) {
        double least = 1e9;
        for (std::size_t i = 2; i + 1 < course.size(); ++i)
            least = std::min(least, std::hypot(course[i].x - course[i - 1].x, course[i].y - course[i - 1].y));
        return least;
    };
    const auto tagged = Run(Path("tagged.png") + Words(clicks));
    ASSERT_EQ(tagged.status, 0) << tagged.output;
    // The small allowance covers rounding in the printed coordinates.
    EXPECT_GE(shortest(Course(tagged.output)), 20 - 1e-3);
    // At 1:25,000 the least spacing falls to 10 m, so some leg under 20 m shows that the option
    // overrode the tag.
    const auto set = Run("--scale 25000 " + Path("tagged.png") + Words(clicks));
    ASSERT_EQ(set.status, 0) << set.output;
    EXPECT_LT(shortest(Course(set.output)), 20);

    Write("scan.jpg", "\xff\xd8\xff");
    EXPECT_FALSE(trace_tool::ScanDotsPerInch(Path("scan.jpg")));
}

}  // namespace
