// The README's picture of tracing: the `sorvanta` program's windows beside `sis`'s map window on
// a real X screen, a segment traced with an ordinary click and three traced clicks, the map
// window in tracing mode and the cursor resting further down the river, the course to it
// previewed. Built beside the tests and run by tools/readme-picture; ctest does not run it.

#include "traced_pass_steps.h"

#include <QGuiApplication>
#include <QRect>
#include <QSize>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace e2e {
namespace {

// The view: its middle at this map position (between end point 5 and 2.5 km down the river),
// this many metres to a screen pixel.
constexpr double kCentreX = 794, kCentreY = 12233, kMetresPerPixel = 3.2;

// The window's size, as xdotool tells it.
QSize Size(XWindow window)
{
    const std::string shell =
        testing_support::RunToEnd("/usr/bin/xdotool", {"getwindowgeometry", "--shell", std::to_string(window)}).output;
    const auto number = [&shell](const char* name) {
        const auto at = shell.find(name);
        return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + std::strlen(name));
    };
    return {number("WIDTH="), number("HEIGHT=")};
}

TEST(TracedRunPicture, ASegmentTracedByTheScanWithItsPreview)
{
    const char* picture = std::getenv("SORVANTA_TRACE_PICTURE");
    if (picture == nullptr)
        GTEST_SKIP() << "SORVANTA_TRACE_PICTURE names the file to write";
    const testing_support::PrivateFolder work("sorvanta-traced-picture-");
    const Truth truth = DrawnTruth(work.Path());
    ASSERT_EQ(truth.segments.size(), 9u);
    WizardOnScreen screen(SAMPLES_DIR "/sample-sheet.png",
                          {"--view", std::to_string(kCentreX) + "," + std::to_string(kCentreY) + "," +
                                         std::to_string(kMetresPerPixel)});
    ASSERT_TRUE(screen.Started());
    UpToTheTracePage(screen, truth);
    if (HasFatalFailure())
        return;

    // End point 5 down to 6: an ordinary click past the spot height over the river, then three
    // traced clicks 500 m apart.
    const TracedSegment row{5, 2, 3, 0, 50, 200};
    const std::vector<Point>& course = truth.segments[4];
    int clicks = 0;
    StartTheTrace(screen, course, row, false, TraceActions(course, row, clicks));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(screen.WaitForGisLog("trace: a run of", clicks - 1));

    // Tracing mode on (T), the cursor resting on the river 450 m further on, over the canvas whose
    // middle shows the view's middle (below the menus, the toolbar and the prompt line; above the
    // status bar).
    const XWindow map = FindWindow(" - sis$");
    ASSERT_NE(map, 0u);
    ClickIn(map, 12, WindowHeight(map) - 6);
    WizardOnScreen::Keys({"t"});
    // At the screen's top left corner (its frame beyond): the picture is the window.
    testing_support::RunToEnd("/usr/bin/xdotool", {"windowmove", "--sync", std::to_string(map), "0", "0"});
    const QRect placed(QPoint(0, 0), Size(map));
    constexpr int kCanvasTop = 84, kStatusBar = 24;
    const int canvasMiddle = kCanvasTop + (placed.height() - kCanvasTop - kStatusBar) / 2;
    const Point& rest = course[250];
    const int x = placed.width() / 2 + static_cast<int>((rest.x - kCentreX) / kMetresPerPixel);
    const int y = canvasMiddle - static_cast<int>((rest.y - kCentreY) / kMetresPerPixel);
    testing_support::RunToEnd("/usr/bin/xdotool", {"mousemove", "--window", std::to_string(map), std::to_string(x),
                                                   std::to_string(y)});

    int argc = 1;
    char name[] = "traced_run_picture";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    QTest::qWait(1500);
    EXPECT_TRUE(QGuiApplication::primaryScreen()
                    ->grabWindow(0, 0, 0, placed.width(), placed.height())
                    .save(QString::fromLocal8Bit(picture), "PNG"))
        << "no picture was written to " << picture;
}

}  // namespace
}  // namespace e2e
