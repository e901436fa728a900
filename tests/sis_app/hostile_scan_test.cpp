// Scans and world files made to take the GIS down: a few hundred bytes whose header claims
// gigapixels, data that stops early, world files of a gigabyte or of numbers no sheet on Earth
// has, a FIFO where a file should be. Each is refused within a bound of time and memory, and says
// why.

#include "sis/app/scan_guard.h"
#include "sis/app/sheet.h"
#include "support/scan_bytes.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

namespace {

using sis::ScanGuard;
using sis::ScanLimits;
using sis::Sheet;
using scan_bytes::Png;
using scan_bytes::PngHeader;

constexpr const char* kWorld = "1\n0\n0\n-1\n0.5\n-0.5\n";

// Rows of a PNG: each its filter byte and `bytes` samples of mid grey.
QByteArray Rows(int count, int bytes) { return QByteArray(QByteArray(1, 0) + QByteArray(bytes, '\x80')).repeated(count); }

long PeakResidentMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct Hostile {
    const char* name;
    const char* file;
    QByteArray bytes;
    std::string world = kWorld;  // the world file beside it; "" for a FIFO in its place
    const char* says;            // a part of the reason
    ScanLimits limits = {};
    bool stopped = false;        // the reading is no longer wanted
    qint64 worldBytes = 0;       // past 0: the world file is this long, all NULs
    bool allocationFails = false;  // the image's allocation is refused by the system
};

// A sanitized build aborts where an allocation fails, instead of returning null.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFailedAllocationReturns = false;
#else
constexpr bool kFailedAllocationReturns = true;
#endif

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

class HostileScan : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileScan, IsRefusedSoonWithItsReasonAndHoldsLittle)
{
    const Hostile& hostile = GetParam();
    if (hostile.allocationFails && !kFailedAllocationReturns)
        GTEST_SKIP() << "a failed allocation aborts a sanitized build";
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(hostile.file));
    QFile scan(path);
    ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
    scan.write(hostile.bytes);
    scan.close();
    const QString suffix = path.section('.', -1);
    const std::string world = (folder.filePath(QStringLiteral("scan.")) + suffix.front() + suffix.back() + 'w').toStdString();
    if (hostile.worldBytes > 0) {
        QFile nuls(QString::fromStdString(world));
        ASSERT_TRUE(nuls.open(QIODevice::WriteOnly) && nuls.resize(hostile.worldBytes));
    } else if (hostile.world.empty()) {
        ASSERT_EQ(::mkfifo(world.c_str(), 0600), 0);
    } else {
        std::ofstream(world) << hostile.world;
    }

    const long peakBefore = PeakResidentMiB();
    QElapsedTimer timer;
    timer.start();
    const ScanGuard guard(hostile.limits, [&] { return hostile.stopped; });
    QString error;
    EXPECT_EQ(Sheet::Open(path, error, {}, guard), nullptr);
    EXPECT_LT(timer.elapsed(), 10'000) << "ms to refuse it";
    EXPECT_LT(PeakResidentMiB() - peakBefore, 256) << "MiB held on its header's word";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QString::fromUtf8(hostile.says))) << error.toStdString();
    EXPECT_LT(error.size(), 400) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileScan,
    ::testing::Values(
        Hostile{"ProgressiveJpegClaiming65500Square", "scan.jpg", scan_bytes::ProgressiveJpegHead(65500, 65500), kWorld,
                "claims 65500 x 65500 pixels (4291 megapixels); scans of more than 400 megapixels are not read"},
        // Within the bytes the image takes, but not with the coefficients libjpeg holds besides.
        Hostile{"ProgressiveJpegPastTheDecodersBytes", "scan.jpg", scan_bytes::ProgressiveJpegHead(4000, 4000), kWorld,
                "Reading this image would require libjpeg to allocate at least 97048576 bytes. This is disabled since above "
                "the 80000000 threshold (the setting scans/maxMegabytes).",
                {.megapixels = 400, .megabytes = 80}},
        Hostile{"ColourPngClaiming100000SquareWithTenRows", "scan.png",
                Png({.width = 100'000, .height = 100'000, .colour = 2}, Rows(10, 300'000)), kWorld,
                "claims 100000 x 100000 pixels"},
        // Qt's reader takes these: interlaced, and a bit a pixel.
        Hostile{"InterlacedPngClaiming100000Square", "scan.png",
                Png({.width = 100'000, .height = 100'000, .interlace = 1}, Rows(10, 1000)), kWorld,
                "claims 100000 x 100000 pixels"},
        Hostile{"OneBitPngClaiming100000Square", "scan.png",
                Png({.width = 100'000, .height = 100'000, .depth = 1}, Rows(10, 12'500)), kWorld,
                "claims 100000 x 100000 pixels"},
        Hostile{"PngPastTheByteLimit", "scan.png", Png({.width = 8000, .height = 8000, .depth = 16}, Rows(10, 16'000)),
                kWorld, "(123 MB); scans that take more than 64 MB are not read (the setting scans/maxMegabytes)",
                {.megapixels = 400, .megabytes = 64}},
        // Admitted by limits set as high as they go, an image of 40 GB cannot be held: the reading
        // ends at once (or, where the system grants it, where the data does).
        Hostile{"ColourPngPastWhatCanBeHeld", "scan.png",
                Png({.width = 100'000, .height = 100'000, .colour = 2}, Rows(10, 300'000)), kWorld, "",
                {.megapixels = sis::kMaxScanMegapixels, .megabytes = sis::kMaxScanMegabytes}, false, 0, true},
        // Within the limits, the data ends after ten rows: the reading ends there with the reason.
        Hostile{"PngEndingAfterTenRows", "scan.png", Png({.width = 4000, .height = 4000}, Rows(10, 4000)), kWorld,
                "Not enough image data"},
        Hostile{"OneBitPngEndingAfterTenRows", "scan.png", Png({.width = 4000, .height = 4000, .depth = 1}, Rows(10, 500)),
                kWorld, "scan.png: Unable to read image data"},
        Hostile{"ScanReadInBandsNoLongerWanted", "scan.png", Png({.width = 64, .height = 64}, Rows(64, 64)), kWorld,
                "the reading was stopped", {}, true},
        Hostile{"ScanReadWholeNoLongerWanted", "scan.png", Png({.width = 64, .height = 64, .interlace = 1}, Rows(64, 64)),
                kWorld, "the reading was stopped", {}, true},
        Hostile{"WorldFileOfAGigabyteOfNuls", "scan.png", Png({.width = 64, .height = 64}, Rows(64, 64)), "",
                "scan.pgw: the world file is 1073741824 bytes, more than the 4096 it may have", {}, false, qint64{1} << 30},
        Hostile{"WorldFileThatIsAFifo", "scan.png", Png({.width = 64, .height = 64}, Rows(64, 64)), "",
                "scan.png has no world file beside it"},
        Hostile{"WorldFileOfALongLine", "scan.png", Png({.width = 64, .height = 64}, Rows(64, 64)),
                std::string(3000, '\x01') + "\n",
                "line 1 is not a number: \"<01><01><01><01><01><01><01><01>\"..."},
        Hostile{"WorldFilePixelOf1e308", "scan.png", Png({.width = 64, .height = 64}, Rows(64, 64)),
                "1e308\n0\n0\n-1e308\n0.5\n-0.5\n", "a pixel of 1e+308 map units cannot place a sheet on Earth"},
        Hostile{"WorldFileOriginOffEarth", "scan.png", Png({.width = 64, .height = 64}, Rows(64, 64)),
                "1\n0\n0\n-1\n5e300\n-0.5\n", "the upper-left pixel at (5e+300, -0.5) cannot lie on Earth"},
        Hostile{"WorldFileReachingOffEarth", "scan.png", Png({.width = 64, .height = 64}, Rows(64, 64)),
                "1e6\n0\n0\n-1e6\n3e7\n0\n", "pixels as far as (9.4e+07, 0), beyond any place on Earth"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
