// The README's picture: the sample sheet in the GIS's map window, and beside it the wizard in the
// middle of tracing a segment, on a real X screen. Built beside the tests and run by
// tools/readme-picture under Xvfb; ctest does not run it.

#include "whole_sheet_fixture.h"

#include <QGuiApplication>
#include <QScreen>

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

}  // namespace
}  // namespace e2e
