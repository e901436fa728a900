/*
 * Builds dataset content for one sheet of a regular grid, or its file bytes, and loads the stored
 * sample pass. Lattice turns grid positions into degrees, Runs lists the segments between
 * neighbouring nodes, and GeneratedSheet writes corners, end points and segment points from both.
 * End point lines and segment ends go through the same helpers, so number, position, location code
 * and elevation agree.
 */
#include "support/dataset_samples.h"

#include "codepage/cp932.h"
#include "dataset/data_lines.h"

#include <fstream>
#include <vector>

namespace testing_support {
namespace {

constexpr double kWest = 139.5, kSouth = 36.0;
// Lattice steps that binary floating point holds exactly, so neighbours compute the same edges.
constexpr double kLongitudeStep = 0.125 / (kLatticeColumns - 1);
// 0.0546875 is 14/256, so the step is exactly 1/256 of a degree; the longitude step is 1/128.
constexpr double kLatitudeStep = 0.0546875 / (kLatticeRows - 1);

struct Lattice {
    int column, row;  // sheet grid position
    // The index is summed before scaling, so column 0 at j = 16 and column 1 at j = 0 both give
    // 139.625. Fractional j serves the points between nodes.
    double Longitude(double j) const { return kWest + (column * (kLatticeColumns - 1) + j) * kLongitudeStep; }
    double Latitude(double i) const { return kSouth + (row * (kLatticeRows - 1) + i) * kLatitudeStep; }
};

int LocationCode(int i, int j)
{
    // i counts northwards from the southern edge. Corners are tested first because each also
    // satisfies two of the edge tests.
    const bool south = i == 0, north = i == kLatticeRows - 1, west = j == 0, east = j == kLatticeColumns - 1;
    if (south && west) return 5;
    if (south && east) return 6;
    if (north && east) return 7;
    if (north && west) return 8;
    if (south) return 1;
    if (east) return 2;
    if (north) return 3;
    if (west) return 4;
    return 0;
}

// Numbers run from 1 at (0, 0) to 14*17 + 16 + 1 = 255. Zero must stay free, since segment lines
// use the sign for first or last and 0 for points between.
int EndPointNumber(int i, int j) { return i * kLatticeColumns + j + 1; }
double Elevation(int i, int j) { return 1000 - 10 * j - 5 * (kLatticeRows - 1 - i); }

struct Run {
    int fromI, fromJ, toI, toJ;  // upstream end first
};

std::vector<Run> Runs()
{
    std::vector<Run> runs;
    for (int i = 0; i < kLatticeRows; ++i)
        for (int j = 0; j + 1 < kLatticeColumns; ++j)
            runs.push_back({i, j, i, j + 1});
    // Up column 8 (14 runs) and the first step of column 4: 255 segments in all.
    for (int i = 0; i + 1 < kLatticeRows; ++i)
        runs.push_back({i + 1, 8, i, 8});
    runs.push_back({1, 4, 0, 4});
    return runs;
}

}  // namespace

dataset::DatasetContent GeneratedSheet(int column, int row, int pointTable)
{
    const Lattice lattice{column, row};
    const int sheetColumn = column + 1, sheetRow = row + 1;
    const int endPoints = kLatticeColumns * kLatticeRows;
    const std::vector<Run> runs = Runs();
    dataset::DatasetContent content{"19座標系 I", sheetColumn, sheetRow, endPoints, static_cast<int>(runs.size()),
                                    {}, {}, {}};
    // Pairs of i and j, counterclockwise from the south-west corner.
    const double corners[4][2] = {{0, 0}, {0, kLatticeColumns - 1}, {kLatticeRows - 1, kLatticeColumns - 1},
                                  {kLatticeRows - 1, 0}};
    for (const auto& [i, j] : corners)
        content.corners.push_back(dataset::ComposeCornerLine(lattice.Latitude(i), lattice.Longitude(j), 0));
    for (int i = 0; i < kLatticeRows; ++i)
        for (int j = 0; j < kLatticeColumns; ++j)
            content.endPoints.push_back(dataset::ComposeEndPointLine(
                EndPointNumber(i, j), lattice.Latitude(i), lattice.Longitude(j), Elevation(i, j), LocationCode(i, j)));

    const int segmentPoints = pointTable - endPoints;
    for (std::size_t s = 0; s < runs.size(); ++s) {
        const Run& run = runs[s];
        // The remainder goes to the first segments: 32767 - 255 = 32512 points over 255 segments
        // make 127 each with 127 left over, so the first 127 segments get 128.
        const int count = segmentPoints / static_cast<int>(runs.size()) +
                          (static_cast<int>(s) < segmentPoints % static_cast<int>(runs.size()) ? 1 : 0);
        for (int k = 0; k < count; ++k) {
            // Dividing by count - 1 requires two points or more in a segment, so pointTable has to
            // be at least 255 + 2*255 = 765.
            const double t = static_cast<double>(k) / (count - 1);
            const bool first = k == 0, last = k == count - 1;
            const int i = first ? run.fromI : run.toI, j = first ? run.fromJ : run.toJ;
            const double latitude = lattice.Latitude(run.fromI + t * (run.toI - run.fromI));
            const double longitude = lattice.Longitude(run.fromJ + t * (run.toJ - run.fromJ));
            const bool end = first || last;
            // The first run starts with number 1 and ends with -2. Its ends take the node's own
            // coordinates, not interpolated ones, to match the end point lines exactly; points
            // between carry 0, code -1 and elevation -99.
            content.data.push_back(dataset::ComposeSegmentLine(
                sheetColumn, sheetRow, end ? (first ? 1 : -1) * EndPointNumber(i, j) : 0, static_cast<int>(s) + 1,
                end ? LocationCode(i, j) : -1, end ? lattice.Latitude(i) : latitude,
                end ? lattice.Longitude(j) : longitude, end ? Elevation(i, j) : -99));
        }
    }
    return content;
}

std::string SampleSheetPassBytes()
{
    std::ifstream in(SORVANTA_DATA_DIR "/sample-sheet-pass.dat.txt", std::ios::binary);
    std::string bytes, line;
    // getline drops the LF, so each line, the last included, gets CR LF. A file that cannot be
    // opened gives an empty string.
    while (std::getline(in, line))
        bytes += codepage::Utf8ToCp932(line) + "\r\n";
    return bytes;
}

std::string GeneratedSheetBytes(int column, int row, int pointTable)
{
    return dataset::DatasetFileBytes(GeneratedSheet(column, row, pointTable));
}

}  // namespace testing_support
