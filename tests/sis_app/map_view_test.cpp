// The view of the map canvas: north up, zooming about a point, fitting, and the scale it shows.

#include "sis/app/map_settings.h"
#include "sis/app/map_view.h"

#include <gtest/gtest.h>

namespace sis {
namespace {

// A 200 x 100 pixel canvas centred on (1000, 5000) at 2 map units a pixel:
//
//   (0, 0) screen = map (800, 5100)          (200, 0) = (1200, 5100)
//          +------------------------------------+
//          |                 + (100, 50) = (1000, 5000)
//          +------------------------------------+
//   (0, 100) = (800, 4900)                (200, 100) = (1200, 4900)
MapView TestView()
{
    MapView view;
    view.Resize(QSize(200, 100));
    view.Set(QPointF(1000, 5000), 2);
    return view;
}

TEST(SisMapView, ScreenDownIsMapSouth)
{
    const MapView view = TestView();
    EXPECT_EQ(view.ScreenToMap(QPointF(0, 0)), QPointF(800, 5100));
    EXPECT_EQ(view.ScreenToMap(QPointF(200, 100)), QPointF(1200, 4900));
    EXPECT_EQ(view.MapToScreenTransform().map(QPointF(800, 4900)), QPointF(0, 100));
    // A mouse position names a pixel and stands for its centre.
    EXPECT_EQ(view.MouseToMap(QPoint(0, 0)), QPointF(801, 5099));
    EXPECT_EQ(view.VisibleMap(), QRectF(QPointF(800, 4900), QPointF(1200, 5100)));
}

TEST(SisMapView, ZoomKeepsThePointUnderTheCursor)
{
    for (const QPointF cursor : {QPointF(30, 70), QPointF(100, 50), QPointF(199, 0)}) {
        for (const double factor : {2.0, 0.25}) {
            MapView view = TestView();
            const QPointF before = view.ScreenToMap(cursor);
            view.ZoomAt(cursor, factor);
            EXPECT_NEAR(view.ScreenToMap(cursor).x(), before.x(), 1e-9);
            EXPECT_NEAR(view.ScreenToMap(cursor).y(), before.y(), 1e-9);
            EXPECT_DOUBLE_EQ(view.UnitsPerPixel(), 2 / factor);
        }
    }
}

TEST(SisMapView, PanMovesTheMapWithTheMouse)
{
    MapView view = TestView();
    const QPointF grabbed = view.ScreenToMap(QPointF(50, 50));
    view.PanBy(QPointF(30, -20));
    EXPECT_EQ(view.ScreenToMap(QPointF(80, 30)), grabbed);
}

TEST(SisMapView, FitShowsTheWholeSheetWithItsMargin)
{
    const QRectF wide(QPointF(0, 0), QPointF(4000, 1000));   // limited by the width
    const QRectF tall(QPointF(-50, -900), QPointF(50, 900));  // limited by the height
    for (const QRectF& bounds : {wide, tall}) {
        MapView view = TestView();
        view.Fit(bounds, 10);
        const QRectF inner = QRectF(view.ScreenToMap(QPointF(10, 90)), view.ScreenToMap(QPointF(190, 10))).normalized();
        EXPECT_TRUE(inner.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(bounds));
        EXPECT_TRUE(qFuzzyCompare(inner.width(), bounds.width()) || qFuzzyCompare(inner.height(), bounds.height()));
    }
}

TEST(SisMapView, ScaleFollowsTheScreensPixelsPerInch)
{
    // One inch of screen is 0.0254 m; at 96 pixels an inch and 10 m a pixel it shows 960 m.
    EXPECT_NEAR(ScaleDenominator(10, 96), 960 / 0.0254, 1e-6);
    EXPECT_NEAR(ScaleDenominator(10, 192), 2 * 960 / 0.0254, 1e-6);
}

TEST(SisSnapRule, PixelsFollowTheZoomAFixedDistanceDoesNot)
{
    const SnapRule pixels{12, std::nullopt};
    EXPECT_DOUBLE_EQ(pixels.MapDistance(0.5), 6);
    EXPECT_DOUBLE_EQ(pixels.MapDistance(4), 48);
    const SnapRule fixed{12, 2.5};
    EXPECT_DOUBLE_EQ(fixed.MapDistance(0.5), 2.5);
    EXPECT_DOUBLE_EQ(fixed.MapDistance(4), 2.5);
}

}  // namespace
}  // namespace sis
