/*
 * Parses the input as a world file twice, from memory and from disk, and requires the same outcome
 * of both. What the memory parse gives is checked first: a result or a reason but not both, a
 * reason of limited length, and numbers that could place a sheet on Earth. Only then is the file
 * written and read.
 */
#include "world_file_harness.h"

#include "sis/app/world_file.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace world_file_fuzz {
namespace {

// A reason: the longest quote made visible (four characters a byte) and the words around it.
constexpr std::size_t kMaxReason = 4 * sis::kMaxQuotedBytes + 160;

// A folder of this process's own, removed when it ends.
struct Scratch {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("world-file-fuzz-" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(folder); }
    ~Scratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// The folder is declared first because the path is built from it. Both are made on the first call,
// and later runs overwrite the same file.
const std::filesystem::path& ScratchFile()
{
    static const Scratch scratch;
    static const std::filesystem::path file = scratch.folder / "scan.pgw";
    return file;
}

std::string Placed(const sis::WorldFile& w)
{
    // This has to come first: a NaN makes the comparisons below false and would pass them.
    for (const double value : {w.a, w.b, w.c, w.d, w.e, w.f})
        if (!std::isfinite(value))
            return "a number that is not finite came out";
    // The determinant is the pixel's signed area. With a = 1, b = 2, d = 2, e = 4 it is 4 - 4 = 0:
    // both sides lie on one line.
    if (w.a * w.e - w.b * w.d == 0)
        return "pixels of no area came out";
    // The lengths of one step along a row and one down a column; a = 3 and d = 4 give a side of 5.
    for (const double side : {std::hypot(w.a, w.d), std::hypot(w.b, w.e)})
        if (side > sis::kEarthSpan || side < sis::kSmallestPixel)
            return "a pixel no sheet on Earth has came out";
    if (std::abs(w.c) > sis::kEarthSpan || std::abs(w.f) > sis::kEarthSpan)
        return "an origin off Earth came out";
    return "";
}

}  // namespace

WorldFileRun RunWorldFileInput(std::string_view bytes)
{
    WorldFileRun run;
    std::string error;
    const auto world = sis::ParseWorldFile(bytes, error);
    run.read = world.has_value();
    if (run.read != error.empty()) {
        run.broken = "a world file came out with a reason against it, or none came out without one";
        return run;
    }
    if (error.size() > kMaxReason) {
        run.broken = "a reason of " + std::to_string(error.size()) + " bytes";
        return run;
    }
    if (world && !(run.broken = Placed(*world)).empty())
        return run;

    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string fileError;
    const auto fromFile = sis::ReadWorldFile(ScratchFile(), fileError);
    // Past the bound only the file reader has to refuse, so the two outcomes are not compared. The
    // refusal is known by its wording, so a change to that text must be made here too.
    if (bytes.size() > sis::kMaxWorldFileBytes) {
        if (fromFile || fileError.find("more than the 4096") == std::string::npos)
            run.broken = "a file past the bound was read: " + fileError;
    } else if (fromFile.has_value() != world.has_value() || fileError != error ||
               (fromFile && (fromFile->a != world->a || fromFile->f != world->f))) {
        // The numbers are compared only once both reads are known to have given a result.
        run.broken = "the file read otherwise than its bytes: " + fileError;
    }
    return run;
}

}  // namespace world_file_fuzz
