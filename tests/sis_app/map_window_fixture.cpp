/*
 * Puts a shown map window over the engine and turns map positions into mouse events and screen
 * readings on its canvas. The first suite makes the one QApplication and later suites share it,
 * while each test has its own window and settings file. Clicks and moves go through PixelAt, which
 * asks the view at that moment, so a test sets the view before it clicks.
 */
#include "map_window_fixture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <fstream>

namespace sis_test {

void MapWindowTest::SetUpTestSuite()
{
    if (QApplication::instance() == nullptr) {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // are static.
        static int argc = 1;
        static char name[] = "sis_window_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

MapWindowTest::MapWindowTest()
{
    store = std::make_unique<QSettings>(folder.filePath(QStringLiteral("sis.ini")), QSettings::IniFormat);
    // The lookup reads programs at each call, so a test can add a program after the window is
    // made.
    window = std::make_unique<sis::MapWindow>(engine, *store, sis::MapSettings{}, sis::SnapRule{}, [this](sis::WindowHandle w) {
        const auto it = programs.find(w);
        return it == programs.end() ? std::nullopt : std::optional<QString>(it->second);
    });
    window->resize(800, 600);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    engine.AddObserver(*this);
}

MapWindowTest::~MapWindowTest()
{
    engine.RemoveObserver(*this);
    window.reset();
}

QPoint MapWindowTest::PixelAt(QPointF map)
{
    const QPointF screen = Canvas().View().MapToScreen(map);
    // Floor, not a bare cast, which would round towards zero: -0.5 belongs to pixel -1, not to
    // pixel 0.
    return QPoint(static_cast<int>(std::floor(screen.x())), static_cast<int>(std::floor(screen.y())));
}

void MapWindowTest::ClickAt(QPointF map) { QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, PixelAt(map)); }

void MapWindowTest::MoveTo(QPointF map) { QTest::mouseMove(&Canvas(), PixelAt(map)); }

void MapWindowTest::Press(int key) { QTest::keyClick(&Canvas(), static_cast<Qt::Key>(key)); }

QImage MapWindowTest::OnScreen()
{
    QApplication::processEvents();
    const QPoint origin = Canvas().mapTo(window.get(), QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), origin.x(), origin.y(), Canvas().width(), Canvas().height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int MapWindowTest::CountOnScreen(QColor colour)
{
    const QImage image = OnScreen();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    return count;
}

QString MapWindowTest::WriteSheet(const QImage& image, const char* worldFile)
{
    const QString path = folder.filePath(QStringLiteral("sheet.png"));
    image.save(path);
    std::ofstream(folder.filePath(QStringLiteral("sheet.pgw")).toStdString()) << worldFile;
    return path;
}

void MapWindowTest::PickPosition(double& x, double& y, double& z) { gislink::ParseTriple(x, y, z, ArgPos()); }

}  // namespace sis_test
