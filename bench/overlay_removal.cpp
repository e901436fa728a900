// Removing the working overlay (what Begin and the end of a pass do) with 10,000 and 100,000
// items on it, in the map window: the window of `sis` shown (on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another, such as xcb on an X server), the items short legs scattered
// over its view, each in one of 255 lists as the kept segments are; timed from the removal's start to the
// end of the paint that shows the map without them. Beside it, as measured before, the same in
// the engine alone (as a headless sis holds it), and against making the items there. The goals
// are the window's removal of 100,000 items within 50 ms and linear: 100k / 10k at most 15.
// Run it as build/default/bench/overlay_removal [ITEMS...].

#include "bench_sizes.h"
#include "shown_canvas.h"
#include "unit_random.h"
#include "sis/app/map_canvas.h"
#include "sis/app/map_window.h"
#include "sis/engine/engine.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kMostItems = 200000;
constexpr int kRounds = 5;
constexpr int kLists = 255;
// The map window shows x in about [-5500, 5500] and y in [-3500, 3500] at 10 units per pixel.
constexpr double kUnitsPerPixel = 10;
constexpr double kSpreadX = 4500, kSpreadY = 3000;
// Items are made in batches with the window's loop run between, as the link serves them.
constexpr int kBatch = 500;

void Fill(sis::MapModel& map, int items, bool serve)
{
    std::uint64_t state = 1;
    for (int i = 0; i < items; ++i) {
        // Legs of 40 by 25 map units scattered over the view, the same in every run.
        const double x = UnitRandom(state) * 2 * kSpreadX - kSpreadX, y = UnitRandom(state) * 2 * kSpreadY - kSpreadY;
        map.MoveTo({x, y, 0});
        map.LineTo({x + 40, y + 25, 0});
        map.AddCurrentToList("RvrSgmntNo. " + std::to_string(i % kLists + 1));
        if (serve && i % kBatch == kBatch - 1)
            QApplication::processEvents();
    }
}

// Counts the canvas's paints.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

struct Figures {
    double window = 1e300, engine = 1e300, fill = 1e300;
};

}  // namespace

int main(int argc, char** argv)
{
    const auto given = Sizes(argc, argv, {std::begin(kSizes), std::end(kSizes)}, kMostItems, "overlay_removal [ITEMS...]");
    if (!given)
        return 2;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QTemporaryDir home;
    QSettings store(home.filePath(QStringLiteral("sis.conf")), QSettings::IniFormat);
    std::map<int, Figures> figures;
    for (int round = 0; round < kRounds; ++round)
        for (const int size : *given) {
            Figures& f = figures[size];
            {
                sis::Engine engine;
                engine.SetLogSink([](std::string_view) {});
                sis::MapWindow window(engine, store, sis::MapSettings{}, sis::SnapRule{}, [](sis::WindowHandle) { return std::nullopt; });
                ShowExposed(window, QSize(1100, 800));
                window.Canvas()->SetView(QPointF(0, 0), kUnitsPerPixel);
                sis::MapModel& map = engine.Map();
                map.CreateInternalOverlay("Working");
                Fill(map, size, true);
                QApplication::processEvents();
                PaintCounter counter;
                window.Canvas()->installEventFilter(&counter);
                const auto start = std::chrono::steady_clock::now();
                if (!map.RemoveOverlay(0) || !map.Items().empty())
                    return 1;
                while (counter.paints == 0 && MsSince(start) < 60000)
                    QApplication::processEvents(QEventLoop::AllEvents, 10);
                if (counter.paints == 0) {
                    std::fprintf(stderr, "the map window did not paint after the removal\n");
                    return 1;
                }
                f.window = std::min(f.window, MsSince(start));
                window.Canvas()->removeEventFilter(&counter);
            }
            sis::Engine engine;
            engine.SetLogSink([](std::string_view) {});
            sis::MapModel& map = engine.Map();
            map.CreateInternalOverlay("Working");
            auto start = std::chrono::steady_clock::now();
            Fill(map, size, false);
            f.fill = std::min(f.fill, MsSince(start));
            start = std::chrono::steady_clock::now();
            if (!map.RemoveOverlay(0) || !map.Items().empty())
                return 1;
            f.engine = std::min(f.engine, MsSince(start));
        }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    for (const auto& [size, f] : figures) {
        std::printf("removing the working overlay, %6d items (best of %d): in the map window (QT_QPA_PLATFORM=%s) %.2f ms%s; "
                    "in the engine alone %.2f ms / making its items %.2f ms = %.2f\n",
                    size, kRounds, platform, f.window, size == 100000 ? " (goal <= 50 ms)" : "", f.engine, f.fill, f.engine / f.fill);
    }
    if (figures.size() > 1) {
        const auto& [small, first] = *figures.begin();
        const auto& [large, last] = *figures.rbegin();
        std::printf("map window, %d items / %d items: %.2f ms / %.2f ms = %.1f (goal <= %.0f, linear)\n", large, small,
                    last.window, first.window, last.window / first.window, 1.5 * large / small);
    }
    return 0;
}
