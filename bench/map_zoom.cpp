// What a zoom or a resize of the map window costs with part of a full map in view: the canvas
// zoomed in and out again (the view commands' step), and resized, each painted, against the same
// views drawn again whole by looking at every line and mark of the map (what every zoom and
// resize did before the map indexed its items by place), with 1,000, 10,000 and 32,000 short legs
// spread over a map about four times as wide and high as the view. In process, on Qt's offscreen
// platform, the canvas 1100 x 700 pixels. Prints, per size, the best of the rounds for each and
// the ratio.
// Run it as build/default/bench/map_zoom [LEGS...].

#include "bench_sizes.h"
#include "shown_canvas.h"
#include "spread_legs.h"
#include "sis/app/item_boxes.h"
#include "sis/app/item_painter.h"
#include "sis/app/line_layers.h"
#include "sis/app/map_canvas.h"
#include "sis/engine/engine.h"

#include <QApplication>
#include <QRegion>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kSizes[] = {1000, 10000, 32000};
constexpr int kMostLegs = 200000;
constexpr int kRounds = 9;
constexpr double kSpreadX = 22000, kSpreadY = 14000;
constexpr double kZoomStep = 1.5;
const QSize kCanvas(1100, 700), kResized(1180, 640);

double Timed(const std::function<void()>& act)
{
    const auto start = std::chrono::steady_clock::now();
    act();
    return MsSince(start);
}

// What placing a view cost before the index besides what it costs now: every item of the map
// looked at, and its box put when on the canvas.
void LookAtEveryItem(const sis::MapModel& map, const QTransform& mapToScreen, QSize size, sis::ItemBoxes& lineBoxes,
                     sis::ItemBoxes& markBoxes)
{
    lineBoxes.Reset(size);
    markBoxes.Reset(size);
    for (const sis::Item* item : map.Items())
        (item->kind == sis::ItemKind::Line ? lineBoxes : markBoxes).Put(item->id, ItemScreenBounds(*item, mapToScreen));
}

}  // namespace

int main(int argc, char** argv)
{
    const auto given = Sizes(argc, argv, {std::begin(kSizes), std::end(kSizes)}, kMostLegs, "map_zoom [LEGS...]");
    if (!given)
        return 2;
    const std::vector<int>& sizes = *given;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    sis::Engine engine(sis::EngineSettings{});
    sis::MapCanvas canvas(engine.Map());
    ShowExposed(canvas, kCanvas);
    canvas.SetView(QPointF(0, 0), 10);
    canvas.repaint();
    sis::ItemBoxes lineBoxes, markBoxes;
    sis::LineLayers layers(engine.Map());
    // The old way for the view shown now: the lines' layers placed and drawn (as the canvas places
    // its own), every item looked at, and the paint after it (the grid rendered again for the
    // view, the layers and marks put together), as a zoom did before the index.
    const auto drawnWhole = [&] {
        const QTransform mapToScreen = canvas.View().MapToScreenTransform();
        layers.Place(canvas.size(), canvas.devicePixelRatioF(), mapToScreen);
        LookAtEveryItem(engine.Map(), mapToScreen, canvas.size(), lineBoxes, markBoxes);
        canvas.SetReview(nullptr);
        canvas.repaint();
    };
    // The lines the old way found on the canvas.
    const auto inView = [&] { return static_cast<int>(lineBoxes.Touching(QRegion(QRect(QPoint(0, 0), canvas.size()))).size()); };
    std::uint64_t state = 1;
    int legs = 0;
    for (const int size : sizes) {
        SpreadLegs(engine.Map(), state, legs, size, kSpreadX, kSpreadY, 8);
        // The canvas hears nothing of the engine here: the new legs are placed by a new view.
        canvas.SetView(QPointF(0, 0), 10);
        canvas.repaint();
        double zoom = 1e300, zoomWhole = 1e300, resize = 1e300, resizeWhole = 1e300;
        int shownIn = 0, shownOut = 0;
        for (int round = 0; round < kRounds; ++round) {
            zoom = std::min(zoom, Timed([&] {
                canvas.ZoomBy(kZoomStep);
                canvas.repaint();
                canvas.ZoomBy(1 / kZoomStep);
                canvas.repaint();
            }));
            // The same two views, each drawn again whole the old way once it is set.
            canvas.ZoomBy(kZoomStep);
            canvas.repaint();
            double whole = Timed(drawnWhole);
            shownIn = inView();
            canvas.ZoomBy(1 / kZoomStep);
            canvas.repaint();
            whole += Timed(drawnWhole);
            shownOut = inView();
            zoomWhole = std::min(zoomWhole, whole);
            // Larger and back in turn.
            const QSize to = round % 2 ? kCanvas : kResized;
            resize = std::min(resize, Timed([&] {
                canvas.resize(to);
                canvas.repaint();
            }));
            resizeWhole = std::min(resizeWhole, Timed(drawnWhole));
        }
        if (canvas.size() != kCanvas) {
            canvas.resize(kCanvas);
            canvas.repaint();
        }
        std::printf("a zoom in and out / the views drawn again whole, %5d legs on the map (%5d and %5d in view; best of %d): "
                    "%.1f ms / %.1f ms = %.2f\n",
                    size, shownIn, shownOut, kRounds, zoom, zoomWhole, zoom / zoomWhole);
        std::printf("a resize / the view drawn again whole,           %5d legs on the map (best of %d): %.1f ms / %.1f ms = %.2f\n",
                    size, kRounds, resize, resizeWhole, resize / resizeWhole);
        std::fflush(stdout);
    }
    return 0;
}
