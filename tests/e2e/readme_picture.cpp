// The README's picture: the sample sheet in the GIS's map window, and beside it the wizard in the
// middle of tracing a segment, on a real X screen. Built beside the tests and run by
// tools/readme-picture under Xvfb; ctest does not run it.

#include "whole_sheet_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace e2e {
namespace {

class ReadmePicture : public WholeSheetTest {
protected:
    // The map window, centred on the segment being traced, taking its user's clicks from the
    // script; it starts at the screen's top left corner.
    std::vector<std::string> GisArguments() const override
    {
        return {"--actions", "--no-auto-open", "--view", "1700,11300,6", SAMPLES_DIR "/sample-sheet.png"};
    }

    // The wizard's windows to the right of the map window, which is 1100 pixels wide; the
    // progress strip stays in the bottom-left corner, below it.
    static constexpr int kMapWindowRight = 1110;
    static void MoveRightOfTheMap()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->x() < kMapWindowRight && window->objectName() != "frmIndicate")
                window->move(kMapWindowRight + 40, window->y());
    }
};

TEST_F(ReadmePicture, ASegmentTracedBesideTheMap)
{
    const char* picture = std::getenv("SORVANTA_README_PICTURE");
    ASSERT_NE(picture, nullptr) << "SORVANTA_README_PICTURE names the file to write";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the picture needs a real X screen";

    // Pages are placed on this screen, as the program places them.
    desktop_.screen = QGuiApplication::primaryScreen()->geometry().size();
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    KeepOneSegment(trace);
    // End point 5 down to end point 6, traced and about to be kept.
    capture_pages::frmTraceSave& confirmation =
        Trace(trace, kE5, kE6, 0,
              "click 853.772 12081.731\nclick 1350.736 11730.428\nclick 1923.012 11172.901\n"
              "click 2485.141 10745.587\nclick 2834.243 10108.121\nesc\n");
    MoveRightOfTheMap();
    QTest::qWait(500);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(picture), "PNG"))
        << "no picture was written to " << picture;
    ClickOn(confirmation.cmdOK);
    EXPECT_EQ(state_.gSegmentCount, 2);
}

// The README's picture of tracing: the map window alone, a segment traced with a few clicks in
// tracing mode, and the course to the resting cursor previewed. The cursor and the T key reach
// the map window through xdotool; written where SORVANTA_TRACE_PICTURE says.
class TracePicture : public WholeSheetTest {
protected:
    static constexpr double kUnitsPerPixel = 3;
    static constexpr double kCentreX = 800, kCentreY = 12250;
    std::vector<std::string> GisArguments() const override
    {
        return {"--actions", "--no-auto-open", "--view",
                std::to_string(kCentreX) + "," + std::to_string(kCentreY) + "," + std::to_string(kUnitsPerPixel),
                SAMPLES_DIR "/sample-sheet.png"};
    }

    // Runs an xdotool command on the map window ("%1" is the window).
    static bool OnTheMapWindow(const std::string& command)
    {
        return std::system(("xdotool search --name 'sample-sheet.png - sis' " + command + " >/dev/null 2>&1").c_str()) == 0;
    }
};

TEST_F(TracePicture, ARunTracedWithItsPreview)
{
    const char* picture = std::getenv("SORVANTA_TRACE_PICTURE");
    if (picture == nullptr)
        GTEST_SKIP() << "SORVANTA_TRACE_PICTURE names the file to write";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the picture needs a real X screen";
    desktop_.screen = QGuiApplication::primaryScreen()->geometry().size();
    capture_pages::frmTraceMain& trace = CaptureUpToTheTracePage();
    ASSERT_TRUE(OnTheMapWindow("windowactivate --sync key t"));

    // Where the cursor rests: 500 m further down the river, on the map window's canvas, whose
    // middle shows the view's centre (its top is below the menus, the toolbar and the prompt line).
    const double restX = 1662.714, restY = 11336.91;
    constexpr int canvasTop = 104, canvasHeight = 800 - canvasTop - 24;
    const int screenX = 550 + static_cast<int>((restX - kCentreX) / kUnitsPerPixel);
    const int screenY = canvasTop + canvasHeight / 2 - static_cast<int>((restY - kCentreY) / kUnitsPerPixel);
    bool taken = false;
    QTimer::singleShot(6000, [&] {
        OnTheMapWindow("windowactivate --sync mousemove --window %1 " + std::to_string(screenX) + " " + std::to_string(screenY));
        QTest::qWait(1500);
        taken = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1110, 830).save(QString::fromLocal8Bit(picture), "PNG");
        gis_->Write("esc\n");
    });
    // End point 5 down to end point 6: an ordinary click past the spot height printed over the
    // river, then three traced clicks 500 m apart.
    capture_pages::frmTraceSave& confirmation =
        Trace(trace, kE5, kE6, 0,
              "click 186.804 12686.049\ntrace 471.633 12265.803\ntrace 943.244 12029.734\ntrace 1350.736 11730.428\n");
    EXPECT_TRUE(taken) << "no picture was written to " << picture;
    ClickOn(confirmation.cmdOK);
}

}  // namespace
}  // namespace e2e
