/*
 * Computes a ground surface that fits the rivers: the height at a point is the lowest value of bed
 * plus rise over the river vertices, with noise hills added away from the channels. The
 * constructor sorts the vertices into buckets, evaluates the height at the nodes of a coarse pixel
 * grid and stores them row by row. At then only interpolates between four stored nodes, which
 * keeps a lookup for every pixel cheap.
 */
#include "terrain.h"

#include "smooth_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sample {
namespace {

// The rise of the ground above the nearest bed, with the distance from it in metres.
double Rise(double distance) { return 160 * (1 - std::exp(-distance / 650)) + 0.025 * distance; }

// Smooth value noise in [-1, 1], a few octaves, fixed for ever by its hash.
double Lattice(int i, int j)
{
    // Unsigned arithmetic makes the overflow wrap in a defined way, also for negative indices.
    unsigned h = static_cast<unsigned>(i) * 0x8DA6B343u ^ static_cast<unsigned>(j) * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFF) / 32767.5 - 1;
}

double ValueNoise(double x, double y)
{
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const double fx = x - i, fy = y - j;
    // The S-shaped weights have zero slope at the lattice lines, so neighbouring cells join
    // without a crease.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = Lattice(i, j) + sx * (Lattice(i + 1, j) - Lattice(i, j));
    const double bottom = Lattice(i, j + 1) + sx * (Lattice(i + 1, j + 1) - Lattice(i, j + 1));
    return top + sy * (bottom - top);
}

double Hills(double x, double y)
{
    double sum = 0, amplitude = 1, wavelength = 1800;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * ValueNoise(x / wavelength + octave * 17.3, y / wavelength - octave * 9.1);
        amplitude *= 0.5;
        wavelength *= 0.5;
    }
    // The amplitudes 1, 0.5, 0.25 and 0.125 add up to 1.875, so the hills stay within about 94 m
    // either way.
    return 50 * sum;
}

struct BedSample {
    double x, y, z;
};

// The river beds in square buckets, each with its lowest bed, so that most of them can be
// ruled out for a node from their distance alone.
struct Bucket {
    double minX, minY, maxX, maxY;
    double lowest = std::numeric_limits<double>::infinity();
    std::vector<BedSample> samples;

    double DistanceTo(double x, double y) const
    {
        // Zero for a point inside the bucket's span on that axis, otherwise the gap to the nearer
        // side.
        const double dx = std::max({minX - x, 0.0, x - maxX});
        const double dy = std::max({minY - y, 0.0, y - maxY});
        return std::hypot(dx, dy);
    }
};

std::vector<Bucket> BucketBeds(const SampleGeometry& sheet, double size)
{
    std::vector<Bucket> buckets;
    const auto find = [&](double x, double y) -> Bucket& {
        const double minX = std::floor(x / size) * size, minY = std::floor(y / size) * size;
        for (Bucket& b : buckets)
            if (b.minX == minX && b.minY == minY)
                return b;
        // Adding a bucket may move the others, so the returned reference holds only until the next
        // call.
        return buckets.emplace_back(Bucket{minX, minY, minX + size, minY + size, std::numeric_limits<double>::infinity(), {}});
    };
    for (const Segment& segment : sheet.segments)
        for (const Vertex& v : segment.path) {
            Bucket& b = find(v.at.x, v.at.y);
            b.samples.push_back({v.at.x, v.at.y, v.z});
            b.lowest = std::min(b.lowest, v.z);
        }
    return buckets;
}

double Height(double x, double y, const std::vector<Bucket>& buckets)
{
    double best = std::numeric_limits<double>::infinity();
    double nearest = std::numeric_limits<double>::infinity();
    // The closest bucket first gives a good bound early.
    const auto closest = std::min_element(buckets.begin(), buckets.end(), [&](const Bucket& a, const Bucket& b) {
        return a.DistanceTo(x, y) < b.DistanceTo(x, y);
    });
    const auto visit = [&](const Bucket& b) {
        for (const BedSample& s : b.samples) {
            const double d = std::hypot(s.x - x, s.y - y);
            best = std::min(best, s.z + Rise(d));
            nearest = std::min(nearest, d);
        }
    };
    // Needs at least one bucket, so the sheet must have a river vertex.
    visit(*closest);
    for (auto it = buckets.begin(); it != buckets.end(); ++it) {
        if (it == closest)
            continue;
        const double d = it->DistanceTo(x, y);
        // No bed in the bucket is lower than `lowest` or closer than d, and Rise grows with
        // distance, so the first test rules out buckets that can't lower the result. The second
        // keeps `nearest` exact below 600 m, where the hills' weight still depends on it.
        if (it->lowest + Rise(d) < best || d < std::min(nearest, 600.0))
            visit(*it);
    }
    // Hills vanish within 40 m of a bed, so they can't bury or undercut a river.
    return best + Hills(x, y) * SmoothStep(40, 600, nearest);
}

}  // namespace

Terrain::Terrain(const SampleGeometry& sheet, const ImageFrame& frame, int cellPixels)
    : columns_(frame.width / cellPixels + 2), rows_(frame.height / cellPixels + 2), cell_(cellPixels)
{
    const std::vector<Bucket> buckets = BucketBeds(sheet, 250);
    heights_.resize(static_cast<std::size_t>(columns_) * rows_);
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < columns_; ++i)
            heights_[static_cast<std::size_t>(j) * columns_ + i] =
                Height(frame.X(i * cellPixels), frame.Y(j * cellPixels), buckets);
}

double Terrain::At(double column, double row) const
{
    // Stopping just short of the last node keeps i + 1 a valid index; positions beyond the grid
    // take the height at its edge.
    const double gx = std::clamp(column / cell_, 0.0, columns_ - 1.001);
    const double gy = std::clamp(row / cell_, 0.0, rows_ - 1.001);
    const int i = static_cast<int>(gx), j = static_cast<int>(gy);
    const double fx = gx - i, fy = gy - j;
    const double top = Node(i, j) + fx * (Node(i + 1, j) - Node(i, j));
    const double bottom = Node(i, j + 1) + fx * (Node(i + 1, j + 1) - Node(i, j + 1));
    return top + fy * (bottom - top);
}

}  // namespace sample
