#pragma once
// Follows a river's stroke on a scanned sheet from click to click and gives its course in map
// coordinates, thinned to the spacing a careful person would click. Plain C++: the scan is read
// in place through an ImageView over the caller's pixels, which must stay alive and unchanged
// while a Tracer uses them.
//
// Between two clicks the tracer searches the cheapest 8-connected path through a cost image
// that is low on ink of the river's colour and lowest along the middle of its stroke; the cost
// is made in tiles only where the search goes. A run that crosses too long a gap, wanders off
// the ink or detours too far is refused with its reason, never guessed.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sis::trace {

// How a scan's samples lie in memory (the depths the map window keeps a scan at).
enum class PixelFormat {
    Palette8,  // one byte an index into `palette`
    Grey8,     // one byte
    Grey16,    // one uint16_t, native byte order
    Rgb32,     // one uint32_t 0xAARRGGBB, native byte order (alpha ignored)
    Rgba64,    // four uint16_t: red, green, blue, alpha, native byte order (alpha ignored)
};

// The caller's pixels, read in place and never copied whole.
struct ImageView {
    PixelFormat format = PixelFormat::Grey8;
    const std::uint8_t* bits = nullptr;  // the first byte of the top row
    std::ptrdiff_t bytesPerLine = 0;
    int width = 0;
    int height = 0;
    // For Palette8: 0xAARRGGBB colours; an index past the end reads as white.
    const std::uint32_t* palette = nullptr;
    int paletteSize = 0;
};

// The world file's six numbers: the centre of pixel (column, row) lies at
// x = a * column + b * row + c, y = d * column + e * row + f.
struct Transform {
    double a = 1, d = 0, b = 0, e = -1, c = 0, f = 0;
};

struct Point {
    double x = 0;
    double y = 0;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The map's scale denominator when neither a setting nor the scan tells it.
inline constexpr double kDefaultScale = 25000;

// The scale denominator of a scan: the map units (metres) a pixel covers over the paper a pixel
// covers at `dotsPerInch`; nullopt when either is missing, the tag is below 150 dpi (the 72 or
// 96 image writers put in when nothing was scanned) or the result is not plausible (outside
// 1:100 .. 1:10,000,000).
std::optional<double> ScaleFromScan(double dotsPerInch, double metresPerPixel);

struct Options {
    // The map's scale denominator; 0 takes it from `dotsPerInch` and the pixel size, and
    // failing that kDefaultScale.
    double scale = 0;
    // The scan's resolution tag; 0 when it has none.
    double dotsPerInch = 0;
    // The river's ink; unset, it is learned from the pixels around the clicks.
    std::optional<Rgb> ink;
    // How much the lightness counts in the colour distance beside the hue (1 counts it fully).
    // Low, so that faded blue still reads as blue.
    double lightnessWeight = 0.25;
    // The bytes the cost tiles may take together; the oldest are dropped beyond it.
    std::size_t cacheBytes = std::size_t{32} << 20;
};

// Set from any thread to stop a trace; the trace ends soon after with Refusal::Cancelled.
class CancelToken {
public:
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    void Reset() { cancelled_.store(false, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> cancelled_{false};
};

enum class Refusal {
    None,
    BadInput,    // fewer than two clicks, an empty image, a transform that spans no area
    OutsideScan, // a click off the scan
    GapTooLong,  // no ink over more than the longest gap bridged
    LeftInk,     // the path keeps off the ink for too long
    Detour,      // the path is much longer than the straight distance
    NoPath,      // nothing joins the clicks within the corridor searched
    Cancelled,
};

struct Result {
    // The course from the first click to the last, thinned; the clicks themselves are among the
    // points. Empty when refused.
    std::vector<Point> points;
    Refusal refusal = Refusal::None;
    // The run refused: 0 for the run from the first click to the second.
    int run = -1;
    // Why, in words for the user (empty when traced).
    std::string reason;
    // Where each click lies in `points` (the first 0, the last points.size() - 1); empty when
    // refused.
    std::vector<std::size_t> clickIndices;
    // The ink the runs were traced on (learned or given).
    Rgb ink;

    bool Traced() const { return refusal == Refusal::None; }
};

// The ink the pixels around the clicks show most like a river's stroke (for fixing it on a
// sheet); nullopt when there is no ink near them (every pixel paper) or no click on the scan.
std::optional<Rgb> LearnInk(const ImageView& image, const Transform& transform, std::span<const Point> clicks,
                            const Options& options = {});

// One scan traced many times (a preview follows the cursor): the cost tiles are kept between
// traces while the ink and paper learned stay about the same (a fixed ink keeps them surely:
// learn it once with LearnInk over the points placed so far). One thread traces at a time; any
// may cancel.
class Tracer {
public:
    Tracer(const ImageView& image, const Transform& transform, const Options& options = {});
    ~Tracer();
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    // The course through `clicks` (in map coordinates, in order along one river).
    Result Trace(std::span<const Point> clicks, const CancelToken* cancel = nullptr);

    // The scale denominator the thinning and the paper distances use.
    double Scale() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One trace without keeping a Tracer.
Result Trace(const ImageView& image, const Transform& transform, std::span<const Point> clicks,
             const Options& options = {}, const CancelToken* cancel = nullptr);

}  // namespace sis::trace
