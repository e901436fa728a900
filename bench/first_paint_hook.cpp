// Put before Qt with LD_PRELOAD, it tells the benchmark when a program's windows reach the screen,
// without any help from the program: every flush of a window's backing store to the platform
// goes through QBackingStore::flush, which this library takes over and passes on. On the first
// flush it writes "p" to the descriptor named by SIS_BENCH_PAINT_FD. With SIS_BENCH_PAINT_GREY
// set to a grey level, it also looks at what each flush shows and writes "r" at the first one
// that holds a run of pixels of that grey (the benchmark's scan has a band of it at the top).

#include <QBackingStore>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWindow>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int kRun = 16;
constexpr int kTolerance = 3;

int Descriptor()
{
    static const int fd = [] {
        const char* text = std::getenv("SIS_BENCH_PAINT_FD");
        return text ? std::atoi(text) : -1;
    }();
    return fd;
}

int MarkerGrey()
{
    static const int grey = [] {
        const char* text = std::getenv("SIS_BENCH_PAINT_GREY");
        return text ? std::atoi(text) : -1;
    }();
    return grey;
}

void Say(char what)
{
    if (Descriptor() >= 0)
        [[maybe_unused]] const ssize_t n = ::write(Descriptor(), &what, 1);
}

bool NearMarker(QRgb pixel, int grey)
{
    return std::abs(qRed(pixel) - grey) <= kTolerance && std::abs(qGreen(pixel) - grey) <= kTolerance &&
           std::abs(qBlue(pixel) - grey) <= kTolerance;
}

bool ShowsMarker(const QImage& image, int grey)
{
    const bool direct = image.depth() == 32;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = NearMarker(direct ? row[x] : image.pixel(x, y), grey) ? run + 1 : 0;
            if (run >= kRun)
                return true;
        }
    }
    return false;
}

}  // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset)
{
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto real = reinterpret_cast<Flush>(::dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    static bool painted = false, rows = false;
    if (!rows && MarkerGrey() >= 0)
        if (auto* image = dynamic_cast<QImage*>(paintDevice()); image && ShowsMarker(*image, MarkerGrey())) {
            rows = true;
            Say('r');
        }
    real(this, region, window, offset);
    if (!painted) {
        painted = true;
        Say('p');
    }
}
