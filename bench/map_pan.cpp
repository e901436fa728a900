// What a pan of the map window costs with every leg on screen: the canvas moved by an arrow key
// and painted, against the same view drawn again whole (what every pan did before: every line
// drawn again), with 1,000, 10,000 and 32,000 short legs spread over the view. In process, on
// Qt's offscreen platform, the canvas 1100 x 700 pixels. Prints, per size, the best of the
// rounds for each and the ratio pan / drawn whole.
// Run it as build/default/bench/map_pan [LEGS...].

#include "bench_sizes.h"
#include "shown_canvas.h"
#include "spread_legs.h"
#include "sis/app/map_canvas.h"
#include "sis/engine/engine.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSizes[] = {1000, 10000, 32000};
constexpr int kMostLegs = 200000;
constexpr int kRounds = 9;
constexpr double kSpreadX = 4500, kSpreadY = 3000;

}  // namespace

int main(int argc, char** argv)
{
    const auto given = Sizes(argc, argv, {std::begin(kSizes), std::end(kSizes)}, kMostLegs, "map_pan [LEGS...]");
    if (!given)
        return 2;
    const std::vector<int>& sizes = *given;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    sis::Engine engine(sis::EngineSettings{});
    sis::MapCanvas canvas(engine.Map());
    ShowExposed(canvas, QSize(1100, 700));
    canvas.SetView(QPointF(0, 0), 10);
    canvas.repaint();
    std::uint64_t state = 1;
    int legs = 0;
    for (const int size : sizes) {
        SpreadLegs(engine.Map(), state, legs, size, kSpreadX, kSpreadY);
        // The canvas hears nothing of the engine here: the new legs are placed by a new view.
        canvas.SetView(canvas.View().Centre(), canvas.View().UnitsPerPixel());
        double pan = 1e300, whole = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            // Left and right in turn, so the legs stay on screen.
            QKeyEvent key(QEvent::KeyPress, round % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
            canvas.repaint();
            auto start = std::chrono::steady_clock::now();
            QApplication::sendEvent(&canvas, &key);
            canvas.repaint();
            pan = std::min(pan, MsSince(start));

            start = std::chrono::steady_clock::now();
            canvas.SetView(canvas.View().Centre(), canvas.View().UnitsPerPixel());
            canvas.repaint();
            whole = std::min(whole, MsSince(start));
        }
        std::printf("a pan by an arrow key / the view drawn again whole, %5d legs on screen (best of %d): %.1f ms / %.1f ms = %.2f\n",
                    size, kRounds, pan, whole, pan / whole);
        std::fflush(stdout);
    }
    return 0;
}
