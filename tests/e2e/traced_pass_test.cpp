// A pass over the sample sheet through the programs a user runs: the `sorvanta` wizard's own
// windows, driven by keys, and `sis`'s map window, whose user traces each segment with an
// ordinary click past the spot height over its upstream end and then a traced click every 500 m.
// The file saved holds points on the river as the sheet draws it, about as many as a careful
// person would click.

#include "traced_pass_steps.h"
#include "support/course_distance.h"

#include "sis/trace/thinning.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

using testing_support::DistanceToCourse;

// The saved file's end points and segments, each point back in zone IX metres (the file holds
// JGD2011 longitude and latitude), by PROJ rather than by anything of ours.
struct Saved {
    std::vector<Point> endPoints;
    std::vector<std::vector<Point>> segments;
};

Saved ReadSaved(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    Saved saved;
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:6668", "EPSG:6677", nullptr);
    PJ* toZone = raw ? proj_normalize_for_visualization(context, raw) : nullptr;
    EXPECT_NE(toZone, nullptr) << "PROJ knows no way from JGD2011 to zone IX";
    const auto zone = [toZone](double longitude, double latitude) {
        const PJ_COORD at = proj_trans(toZone, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
        return Point{at.xy.x, at.xy.y};
    };
    std::string section;
    for (std::string line; toZone && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            section = line;
            continue;
        }
        std::istringstream fields(line);
        double longitude, latitude;
        if (section == "[Data of End Points]") {
            // Number, longitude, latitude, elevation, location.
            int number;
            if (fields >> number >> longitude >> latitude)
                saved.endPoints.push_back(zone(longitude, latitude));
        } else if (section == "[Data]") {
            // Sheet column and row, end point, segment, location, longitude, latitude, height, 0.
            int column, row, endPoint, location;
            std::size_t segment;
            if (!(fields >> column >> row >> endPoint >> segment >> location >> longitude >> latitude) || segment == 0)
                continue;
            if (segment > saved.segments.size())
                saved.segments.resize(segment);
            saved.segments[segment - 1].push_back(zone(longitude, latitude));
        }
    }
    proj_destroy(toZone);
    proj_destroy(raw);
    proj_context_destroy(context);
    return saved;
}

TEST(TracedPassThroughTheWindows, SegmentsTracedWithAFewClicksSaveTheirCourse)
{
    const testing_support::PrivateFolder work("sorvanta-traced-truth-");
    const Truth truth = DrawnTruth(work.Path());
    ASSERT_EQ(truth.segments.size(), 9u);

    WizardOnScreen screen(SAMPLES_DIR "/sample-sheet.png");
    ASSERT_TRUE(screen.Started());
    UpToTheTracePage(screen, truth);
    if (HasFatalFailure())
        return;

    // Segment 3 -> 5 of the sample up to 200 m short of its downstream end (a spot height is
    // printed over it), and 5 -> 6 onto the end point mark at the sheet's lower-right corner;
    // Esc closes each at its end point, OK keeps it.
    const TracedSegment traced[] = {{3, 1, 2, 0, 20, 420}, {5, 2, 3, 0, 50, 546}};
    int escapes = 1, runs = 0;
    for (const TracedSegment& row : traced) {
        SCOPED_TRACE(row.segment);
        const std::vector<Point>& course = truth.segments[static_cast<std::size_t>(row.segment - 1)];
        ASSERT_LT(row.lastTraced, course.size());
        int clicks = 0;
        const std::string actions = TraceActions(course, row, clicks) + "esc\n";
        runs += clicks - 1;
        StartTheTrace(screen, course, row, &row != traced, actions);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(screen.WaitForGisLog("pick answered by Esc", ++escapes, std::chrono::seconds(60)));
        ASSERT_TRUE(screen.WaitForActive("データ保存の確認"));
        WizardOnScreen::Keys({"Return"});
    }
    // Each traced click answered a run of the course's points, none refused.
    EXPECT_TRUE(screen.WaitForGisLog("trace: a run of", runs, std::chrono::seconds(1)));
    EXPECT_EQ(screen.GisLog().find("trace refused"), std::string::npos) << screen.GisLog();

    // Next, the save page's Enter, the file named in the save dialog, the ending page.
    ASSERT_TRUE(screen.WaitForActive("流路位置データの入力"));
    ASSERT_TRUE(screen.WaitUntilTheGisIsQuiet());
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("ファイルに保存"));
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("ﾌｧｲﾙ名を付けて保存"));
    const fs::path saved = screen.Folder() / "traced.dat";
    WizardOnScreen::Type(saved.string());
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("作業の完了"));
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("Sorvanta"));
    std::string errors;
    EXPECT_EQ(screen.EndWizard(errors), 0) << errors;

    const Saved file = ReadSaved(saved);
    ASSERT_EQ(file.endPoints.size(), 3u) << "end points in " << saved;
    const std::vector<std::vector<Point>>& segments = file.segments;
    ASSERT_EQ(segments.size(), 2u) << "segments in " << saved;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const TracedSegment& row = traced[s];
        SCOPED_TRACE(row.segment);
        const std::vector<Point>& course = truth.segments[static_cast<std::size_t>(row.segment - 1)];
        const std::vector<Point>& points = segments[s];
        ASSERT_GE(points.size(), 3u);
        // On the drawn river's middle line: 0.5 m on the mean, 95 in 100 points within a pixel
        // (3.175 m), none beyond 10 m. (The lower-right end point snaps to the frame's corner as
        // the scan shows it, 2 m from the drawn one; the river's last 100 m there run beside the
        // frame line and a spot height.)
        std::vector<double> off;
        for (const Point& p : points)
            off.push_back(DistanceToCourse(p, course));
        std::sort(off.begin(), off.end());
        double sum = 0;
        for (const double d : off)
            sum += d;
        const double mean = sum / static_cast<double>(off.size());
        const double p95 = off[off.size() * 95 / 100];
        EXPECT_LT(mean, 0.5);
        EXPECT_LT(p95, 3.175);
        EXPECT_LT(off.back(), 10.0);
        // The segment runs from end point to end point as the pass recorded them.
        const Point& up = file.endPoints[static_cast<std::size_t>(row.upstream - 1)];
        const Point& down = file.endPoints[static_cast<std::size_t>(row.downstream - 1)];
        EXPECT_LT(std::hypot(points.front().x - up.x, points.front().y - up.y), 0.01);
        EXPECT_LT(std::hypot(points.back().x - down.x, points.back().y - down.y), 0.01);

        // From the first click on, about the points a careful person clicks along that stretch at
        // 1:25,000 (within 0.1 mm, legs of at most 2 mm, none nearer than 0.4 mm): within a quarter.
        const std::vector<Point> stretch(course.begin() + static_cast<std::ptrdiff_t>(row.firstClick),
                                         course.begin() + static_cast<std::ptrdiff_t>(row.lastTraced) + 1);
        const double careful = static_cast<double>(sis::trace::Thin(stretch, {2.5, 50, 10}).size());
        const double given = static_cast<double>(points.size() - 2);  // the end points aside
        EXPECT_GT(given / careful, 0.75) << given << " points against a careful person's " << careful;
        EXPECT_LT(given / careful, 1.25) << given << " points against a careful person's " << careful;
        std::printf("segment %d: %zu points, %.0f from the first click on against a careful person's %.0f; "
                    "from the drawn course mean %.2f m, 95th percentile %.2f m, farthest %.2f m\n",
                    row.segment, points.size(), given, careful, mean, p95, off.back());
    }
}

}  // namespace
}  // namespace e2e
