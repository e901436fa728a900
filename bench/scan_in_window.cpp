// A scan of 16,000 x 13,760 pixels (PNG, grey and colour) opened by `sis` from its command line,
// seen from outside as the user meets it: the map window's first paint and the scan's first rows
// on screen, counted from the launch of the process (the paint hook looks at each frame for the
// flat grey band at the top of the scan), against decoding the scan alone (Qt's reader, in this
// process); and the process's peak memory once the scan is read, less the peak of `sis` with an
// empty window, against the raw image (a byte a pixel grey, three colour). The goals: first rows
// at most 0.1 of decoding, the peak at most 1.2 of the raw image. Qt's platform is offscreen
// unless QT_QPA_PLATFORM names another. Run it as build/default/bench/scan_in_window [WIDTH HEIGHT]
// (it writes its scans, up to a few hundred MB, to the temporary folder first).

#include "launch.h"
#include "scan_picture.h"
#include "sis_child.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMarkerGrey = 90;
constexpr int kMarkerRows = 256;
constexpr std::chrono::seconds kTimeout{30};
constexpr std::chrono::seconds kReadTimeout{300};

struct Seen {
    double painted = -1, rows = -1, peak = 0;
};

// sis started on `scan` (none: an empty window), until it has painted (and shown the scan's
// first rows) and gone idle.
Seen Watch(const std::string& home, const std::string& scan)
{
    Seen seen;
    PaintPipe paint;
    std::vector<std::string> entries = PaintHookEntries(paint.write, scan.empty() ? -1 : kMarkerGrey);
    entries.push_back("XDG_CONFIG_HOME=" + home);
    const Clock::time_point launched = Clock::now();
    SisChild gis({.windowed = true, .extra = scan.empty() ? std::vector<std::string>{} : std::vector<std::string>{scan},
                  .environment = entries});
    paint.Started();
    for (int seenBoth = 0; seenBoth < (scan.empty() ? 1 : 2); ++seenBoth) {
        char byte = 0;
        if (!paint.WaitFor(0, kTimeout, &byte))
            return seen;
        (byte == 'p' ? seen.painted : seen.rows) = Milliseconds(Clock::now() - launched);
    }
    if (WaitUntilIdle(gis.Pid(), kReadTimeout))
        seen.peak = StatusBytes(gis.Pid(), "VmHWM:");
    return seen;
}

}  // namespace

int main(int argc, char** argv)
{
    const int width = argc == 3 ? std::atoi(argv[1]) : 16000, height = argc == 3 ? std::atoi(argv[2]) : 13760;
    if (width < 1024 || height < 1024) {
        std::fprintf(stderr, "usage: scan_in_window [WIDTH HEIGHT], each at least 1024\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string platform = std::getenv("QT_QPA_PLATFORM");
    // The scans are written and decoded here; only sis shows them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", platform.c_str());
    QImageReader::setAllocationLimit(4096);
    QTemporaryDir dir;
    const std::string home = dir.filePath(QStringLiteral("home")).toStdString();

    const Seen empty = Watch(home, {});
    if (empty.painted < 0 || empty.peak <= 0) {
        std::fprintf(stderr, "sis did not show its empty window\n");
        return 1;
    }
    std::printf("sis with an empty window (QT_QPA_PLATFORM=%s): painted after %.0f ms, peak memory %.1f MB\n",
                platform.c_str(), empty.painted, empty.peak / 1e6);
    for (const bool grey : {true, false}) {
        const QString path = dir.filePath(grey ? QStringLiteral("grey.png") : QStringLiteral("colour.png"));
        if (!QImageWriter(path).write(ScanPicture(width, height, grey, kMarkerGrey, kMarkerRows)))
            return 1;
        std::ofstream(dir.filePath(grey ? QStringLiteral("grey.pgw") : QStringLiteral("colour.pgw")).toStdString())
            << "1\n0\n0\n-1\n0.5\n-0.5\n";
        const Clock::time_point start = Clock::now();
        const bool decoded = !QImageReader(path).read().isNull();
        const double decoding = Milliseconds(Clock::now() - start);
        const Seen seen = Watch(home, path.toStdString());
        if (!decoded || seen.rows < 0 || seen.peak <= 0) {
            std::fprintf(stderr, "the %s scan was not shown\n", grey ? "grey" : "colour");
            return 1;
        }
        const double raw = static_cast<double>(width) * height * (grey ? 1 : 3);
        const double held = seen.peak - empty.peak;
        std::printf("%s scan %d x %d (PNG) in the map window: painted after %.0f ms, first rows after %.0f ms from launch / "
                    "decoding alone %.0f ms = %.3f (goal <= 0.1); peak memory %.1f MB - the empty window's %.1f MB = "
                    "%.1f MB / the raw image %.1f MB = %.3f (goal <= 1.2)\n",
                    grey ? "grey  " : "colour", width, height, seen.painted, seen.rows, decoding, seen.rows / decoding,
                    seen.peak / 1e6, empty.peak / 1e6, held / 1e6, raw / 1e6, held / raw);
        std::fflush(stdout);
    }
    return 0;
}
