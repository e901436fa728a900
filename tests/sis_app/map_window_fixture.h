#pragma once
// The map window over an engine, on the offscreen platform, driven as the user drives it: mouse
// and keys on the canvas at map positions, the menus, and commands as the link client sends them.

#include "sis/app/map_canvas.h"
#include "sis/app/map_window.h"
#include "sis/engine_fixture.h"

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace sis_test {

class MapWindowTest : public EngineTest, private sis::EngineObserver {
protected:
    static void SetUpTestSuite();

    MapWindowTest();
    ~MapWindowTest() override;

    sis::MapCanvas& Canvas() { return *window->Canvas(); }
    // The canvas pixel whose centre is nearest to the map position.
    QPoint PixelAt(QPointF map);
    void ClickAt(QPointF map);
    void MoveTo(QPointF map);
    void Press(int key);
    // What the window shows on the screen now, after pending paints: what an update() missed
    // is missing here too.
    QImage OnScreen();
    // How many pixels of the canvas have this colour on the screen.
    int CountOnScreen(QColor colour);
    // Saves the image with this world file beside it in the test's folder; the image's path.
    QString WriteSheet(const QImage& image, const char* worldFile);
    void PickPosition(double& x, double& y, double& z);

    QTemporaryDir folder;
    std::unique_ptr<QSettings> store;
    // Program windows by handle; missing ones have ended.
    std::map<sis::WindowHandle, QString> programs;
    std::unique_ptr<sis::MapWindow> window;
    int userInputs = 0;

private:
    void UserInput() override { ++userInputs; }
};

}  // namespace sis_test
