#include "sis/engine/frame_finder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace sis {
namespace {

constexpr int kScanLines = 48;
constexpr double kFirstScan = 0.1, kLastScan = 0.9;  // of the side's length
constexpr double kDepth = 0.34;                      // of the scan's extent across the side
constexpr double kDark = 0.5;
constexpr int kRunsPerScan = 16;
constexpr double kMaxTiltDegrees = 4, kTiltStepDegrees = 0.1;
constexpr double kBin = 1.5, kInlier = 2.0;  // pixels
constexpr double kAgreeing = 0.5;            // of the scan lines

// A thin dark run on one scan line: where along the side, and how far in from the scan's edge.
struct Vote {
    int scan = 0;
    double along = 0;
    double in = 0;
};

// across = a + b * along
struct Line {
    double a = 0, b = 0;
};

// One side of the scan read as "along" and "in" coordinates; `at` maps them to a pixel.
struct Side {
    int length = 0;  // pixels along
    int extent = 0;  // pixels across
    std::function<double(int along, int in)> darkness;
};

std::vector<Vote> VotesOf(const Side& side)
{
    std::vector<Vote> votes;
    const int depth = static_cast<int>(side.extent * kDepth);
    const int longestRun = std::max(4, std::max(side.length, side.extent) / 250);
    for (int s = 0; s < kScanLines; ++s) {
        const int along = static_cast<int>((kFirstScan + (kLastScan - kFirstScan) * s / (kScanLines - 1)) * (side.length - 1));
        int runs = 0;
        for (int in = 0; in < depth && runs < kRunsPerScan;) {
            if (side.darkness(along, in) < kDark) {
                ++in;
                continue;
            }
            const int start = in;
            while (in < depth && side.darkness(along, in) >= kDark)
                ++in;
            ++runs;
            if (in - start <= longestRun)
                votes.push_back({s, along + 0.5, (start + in) / 2.0});
        }
    }
    return votes;
}

// The line most scan lines vote for, fitted to its votes; nullopt without enough of them.
std::optional<Line> AgreedLine(const std::vector<Vote>& votes)
{
    int best = 0;
    double bestTilt = 0, bestOffset = 0;
    const int steps = static_cast<int>(std::lround(kMaxTiltDegrees / kTiltStepDegrees));
    for (int step = -steps; step <= steps; ++step) {
        const double tilt = std::tan(step * kTiltStepDegrees * std::numbers::pi / 180);
        std::map<long, std::vector<int>> bins;
        for (const Vote& v : votes)
            bins[std::lround((v.in - tilt * v.along) / kBin)].push_back(v.scan);
        for (auto& [bin, scans] : bins) {
            std::sort(scans.begin(), scans.end());
            const int agreeing = static_cast<int>(std::unique(scans.begin(), scans.end()) - scans.begin());
            // Nearer the edge wins a tie: the neat line is the outermost long line.
            if (agreeing > best || (agreeing == best && bin * kBin < bestOffset)) {
                best = agreeing;
                bestTilt = tilt;
                bestOffset = bin * kBin;
            }
        }
    }
    if (best < kScanLines * kAgreeing)
        return std::nullopt;
    double n = 0, sa = 0, si = 0, saa = 0, sai = 0;
    for (const Vote& v : votes) {
        if (std::abs(v.in - (bestOffset + bestTilt * v.along)) > kInlier)
            continue;
        n += 1;
        sa += v.along;
        si += v.in;
        saa += v.along * v.along;
        sai += v.along * v.in;
    }
    const double det = n * saa - sa * sa;
    if (n < 2 || det == 0)
        return Line{bestOffset, bestTilt};
    const double b = (n * sai - sa * si) / det;
    return Line{(si - b * sa) / n, b};
}

// Where column = left.a + left.b * row meets row = bottom.a + bottom.b * column.
ImagePlace Meet(const Line& columnOfRow, const Line& rowOfColumn)
{
    const double row = (rowOfColumn.a + rowOfColumn.b * columnOfRow.a) / (1 - rowOfColumn.b * columnOfRow.b);
    return {columnOfRow.a + columnOfRow.b * row, row};
}

}  // namespace

std::optional<ImageFrame> FindFrame(int width, int height, const Darkness& darkness)
{
    if (width < 16 || height < 16)
        return std::nullopt;
    // Each side read from the scan's edge inwards; "in" becomes a column or a row again below.
    const Side left{height, width, [&](int along, int in) { return darkness(in, along); }};
    const Side right{height, width, [&](int along, int in) { return darkness(width - 1 - in, along); }};
    const Side top{width, height, [&](int along, int in) { return darkness(along, in); }};
    const Side bottom{width, height, [&](int along, int in) { return darkness(along, height - 1 - in); }};
    const auto l = AgreedLine(VotesOf(left));
    const auto r = AgreedLine(VotesOf(right));
    const auto t = AgreedLine(VotesOf(top));
    const auto b = AgreedLine(VotesOf(bottom));
    if (!l || !r || !t || !b)
        return std::nullopt;
    // In pixel-edge coordinates: a run from in = i to in = j - 1 has its middle at (i + j) / 2
    // from the edge it was read from.
    const Line leftColumn{l->a, l->b};
    const Line rightColumn{width - r->a, -r->b};
    const Line topRow{t->a, t->b};
    const Line bottomRow{height - b->a, -b->b};
    return ImageFrame{{Meet(leftColumn, bottomRow), Meet(rightColumn, bottomRow), Meet(rightColumn, topRow),
                       Meet(leftColumn, topRow)}};
}

}  // namespace sis
