// Saving the dataset (its bytes built from the lists, then written whole through ReplaceFile)
// against a plain write of the same bytes with fsync, for a quarter, half and all of the largest
// dataset the wizard can hold (255 end points, 255 segments, 32,000 points). Prints the ratio
// per size; the goal is at most 2 at the largest.
// Run it as build/default/bench/dataset_write.

#include "dataset/data_lines.h"
#include "dataset/dataset_file.h"
#include "desktop/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Each time printed is the smallest of this many rounds, which leaves out rounds that a busy disk
// or CPU slowed down.
constexpr int kRounds = 15;

// Composes every line with the dataset's own line functions, so the content has the shape
// DatasetFileBytes expects. The positions step by tiny fixed amounts, which makes the bytes the
// same in every run.
dataset::DatasetContent Dataset(int endPoints, int segments, int points)
{
    dataset::DatasetContent content{"19座標系 IX", 3, 4, endPoints, segments, {}, {}, {}};
    for (int i = 0; i < 4; ++i)
        content.corners.push_back(dataset::ComposeCornerLine(35.5 + i * 0.01, 139.5 + i * 0.01, 0));
    for (int n = 1; n <= endPoints; ++n)
        content.endPoints.push_back(dataset::ComposeEndPointLine(n, 35.5 + n * 1e-4, 139.5 + n * 1e-4, -99, n % 3));
    for (int p = 0; p < points; ++p) {
        // Integer division shares the points out evenly and in rising order over segments 1 to
        // `segments`. With 8000 points and 64 segments each gets 125: p = 124 gives segment 1, p =
        // 125 gives segment 2.
        const int segment = p * segments / points + 1;
        // Every hundredth point, starting with p = 0, carries 12.5 as its last value and the
        // others -99, so the lines are not all alike.
        content.data.push_back(dataset::ComposeSegmentLine(3, 4, 0, segment, -1, 35.5 + p * 1e-6, 139.5 + p * 1e-6,
                                                           p % 100 ? -99 : 12.5));
    }
    return content;
}

// Writes with a single call and counts a short write as a failure, then waits for fsync.
bool PlainWrite(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the write or fsync failed.
    return ::close(fd) == 0 && ok;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    // The process id in the name keeps two runs at the same time out of each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dataset-write-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string plainPath = (dir / "plain.txt").string();
    const QString savedPath = QString::fromStdString((dir / "saved.txt").string());
    struct Size {
        int endPoints, segments, points;
    };
    for (const Size size : {Size{64, 64, 8000}, Size{128, 128, 16000}, Size{255, 255, 32000}}) {
        const dataset::DatasetContent content = Dataset(size.endPoints, size.segments, size.points);
        const std::string bytes = dataset::DatasetFileBytes(content);
        double plain = 1e300, save = 1e300, build = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            auto start = std::chrono::steady_clock::now();
            if (!PlainWrite(plainPath, bytes))
                return 1;
            plain = std::min(plain, MsSince(start));
            // One start serves two readings: `build` is taken once the bytes exist, `save` after
            // ReplaceFile returns, so the save time includes the build time.
            start = std::chrono::steady_clock::now();
            const std::string built = dataset::DatasetFileBytes(content);
            build = std::min(build, MsSince(start));
            if (built != bytes || !desktop::ReplaceFile(savedPath, built))
                return 1;
            save = std::min(save, MsSince(start));
        }
        std::printf("saving %3d end points, %3d segments, %5d points (%.2f MB) / a plain write with fsync (best of %d): "
                    "%.2f ms (%.2f ms of it building the bytes) / %.2f ms = %.2f%s\n",
                    size.endPoints, size.segments, size.points, static_cast<double>(bytes.size()) / 1e6, kRounds, save,
                    build, plain, save / plain, size.points == 32000 ? " (goal <= 2)" : "");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
