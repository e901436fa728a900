/*
 * Gets the river's true course from the sample generator, turns stretches of it into the map
 * user's action lines, and drives the wizard page by page up to a started trace. Before its keys,
 * each step waits for the window title it expects, because keys go to whichever window is active.
 * Map actions are queued ahead of the picks that use them. The ASSERT macros leave only the
 * function they stand in, so a caller has to check HasFatalFailure() after either walk.
 * UpToTheTracePage comes first, as StartTheTrace begins on the page it reaches.
 */
#include "traced_pass_steps.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace e2e {
namespace {

using Keys = std::vector<std::string>;

// The trace page's Start, in its twips.
constexpr int kTraceStartTwips[] = {240, 4080, 1095, 375};

}  // namespace

// Failures here are only EXPECTs: a file that can't be read parses to an empty object and gives an
// empty Truth, so callers check the segment count before indexing. Array order is kept, which
// makes segment 5 index 4.
Truth DrawnTruth(const std::filesystem::path& folder)
{
    const testing_support::RunResult made =
        testing_support::RunToEnd(MAKE_SAMPLE_SHEET_PATH, {folder.string(), "--geometry-only", "--every-vertex"});
    EXPECT_EQ(made.status, 0) << made.errors;
    QFile file(QString::fromStdString((folder / "sample-sheet.json").string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    Truth truth;
    for (const QJsonValue segment : json[QStringLiteral("segments")].toArray()) {
        std::vector<Point>& course = truth.segments.emplace_back();
        for (const QJsonValue v : segment[QStringLiteral("vertices")].toArray())
            course.push_back({v[0].toDouble(), v[1].toDouble()});
    }
    for (const QJsonValue e : json[QStringLiteral("end_points")].toArray())
        truth.endPoints.push_back({e[QStringLiteral("x")].toDouble(), e[QStringLiteral("y")].toDouble()});
    return truth;
}

std::string Click(const Point& p)
{
    char line[96];
    std::snprintf(line, sizeof line, "click %.3f %.3f\n", p.x, p.y);
    return line;
}

// The script opens with one plain click, then traces every 50th vertex, the last step cut short to
// land on lastTraced: from 50 to 546 it traces 100, 150 and so on to 500, then 546. The first step
// isn't capped, so lastTraced must lie at least 50 vertices past firstClick and inside the course.
std::string TraceActions(const std::vector<Point>& course, const TracedSegment& traced, int& clicks)
{
    std::string actions = Click(course[traced.firstClick]);
    clicks = 1;
    char line[96];
    for (std::size_t k = traced.firstClick + 50;; k = std::min(k + 50, traced.lastTraced), ++clicks) {
        std::snprintf(line, sizeof line, "trace %.3f %.3f\n", course[k].x, course[k].y);
        actions += line;
        if (k == traced.lastTraced)
            break;
    }
    return actions;
}

void UpToTheTracePage(WizardOnScreen& screen, const Truth& truth)
{
    // Begin, the opening page, sheet 3 17, "19座標系 I" (the ninth of the list).
    ASSERT_TRUE(screen.WaitForActive("Sorvanta"));
    WizardOnScreen::Keys({"ctrl+b"});
    ASSERT_TRUE(screen.WaitForActive("スタート"));
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("図郭番号の入力"));
    WizardOnScreen::Type("3");
    WizardOnScreen::Keys({"Tab"});
    WizardOnScreen::Type("17");
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("地図の座標系の選択"));
    // Parentheses matter: this builds a vector of nine "Down" strings, one key press per list
    // entry.
    WizardOnScreen::Keys(Keys(9, "Down"));
    WizardOnScreen::Keys({"Return"});

    // The corners, lower-left first, counter-clockwise; Next has the focus after the fourth.
    ASSERT_TRUE(screen.WaitForActive("四隅の座標の入力"));
    screen.Gis("click -7504.978 9248.938\nclick 3752.489 9246.527\nclick 3748.525 18492.379\nclick -7497.050 18494.792\n");
    WizardOnScreen::Keys({"Return"});
    // Four conversions in the log show that all four corner clicks were taken; the quiet wait then
    // keeps Return from arriving while the wizard is still working with the GIS.
    ASSERT_TRUE(screen.WaitForGisLog("GISGETLATLONHGTFROMAXES", 4));
    ASSERT_TRUE(screen.WaitUntilTheGisIsQuiet());
    WizardOnScreen::Keys({"Return"});

    // End points 3, 5 and 6 of the sample, each with its location code and elevation; Esc ends
    // them and Next goes on.
    ASSERT_TRUE(screen.WaitForActive("端点の入力"));
    const struct {
        int sample;
        int location;
        const char* elevation;
    } ends[] = {{3, 0, "250"}, {5, 0, "140"}, {6, 6, "60"}};
    std::string endClicks;
    for (const auto& end : ends)
        endClicks += Click(truth.endPoints[static_cast<std::size_t>(end.sample - 1)]);
    screen.Gis(endClicks + "esc\n");
    WizardOnScreen::Keys({"Return"});
    for (const auto& end : ends) {
        ASSERT_TRUE(screen.WaitForActive("端点の位置情報の入力"));
        // Codes count from 0 and the first Down reaches the first entry, so code 0 takes one press
        // and code 6 takes seven.
        WizardOnScreen::Keys(Keys(static_cast<std::size_t>(end.location + 1), "Down"));
        WizardOnScreen::Keys({"Return"});
        ASSERT_TRUE(screen.WaitForActive("標高値の入力"));
        WizardOnScreen::Type(end.elevation);
        WizardOnScreen::Keys({"Return"});
    }
    // Log counts run from the start of sis, so this Esc is number one and a later wait for the
    // same text has to count it.
    ASSERT_TRUE(screen.WaitForGisLog("pick answered by Esc", 1));
    ASSERT_TRUE(screen.WaitUntilTheGisIsQuiet());
    ASSERT_TRUE(screen.WaitForActive("端点の入力"));
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("流路位置データの入力"));
}

void StartTheTrace(WizardOnScreen& screen, const std::vector<Point>& course, const TracedSegment& traced,
                   bool afterAKeptSegment, const std::string& actions)
{
    ASSERT_TRUE(screen.WaitForActive("流路位置データの入力"));
    ASSERT_TRUE(screen.WaitUntilTheGisIsQuiet());
    // The course's first and last vertices answer the two end point picks, written before Start so
    // that they are waiting when the picks are asked for.
    screen.Gis(Click(course.front()) + Click(course.back()));
    if (afterAKeptSegment)
        screen.ClickTwips(kTraceStartTwips[0], kTraceStartTwips[1], kTraceStartTwips[2], kTraceStartTwips[3]);
    else
        WizardOnScreen::Keys({"Return"});
    // The box on picking end points, the direction, the trace dialog's Start and its two boxes.
    ASSERT_TRUE(screen.WaitForActive("SORV"));
    WizardOnScreen::Keys({"Return"});
    ASSERT_TRUE(screen.WaitForActive("トレースする方向の選択"));
    // One press more than the number, as with the location codes: direction 0 is the first entry.
    WizardOnScreen::Keys(Keys(static_cast<std::size_t>(traced.direction + 1), "Down"));
    WizardOnScreen::Keys({"Return"});
    screen.Gis(actions);
    ASSERT_TRUE(screen.WaitForActive("トレースの開始"));
    WizardOnScreen::Keys({"Return"});
    for (int box = 0; box < 2; ++box) {
        // Both boxes have the same title. Without the flag the second round could match the first
        // box while it closes, and its Return would be lost.
        ASSERT_TRUE(screen.WaitForActive("SORV", true));
        WizardOnScreen::Keys({"Return"});
    }
}

}  // namespace e2e
