#include "contours.h"

#include <algorithm>
#include <cmath>

namespace sample {
namespace {

// Where the level crosses the edge from a (at pa) to b (at pb).
QPointF Crossing(QPointF pa, double a, QPointF pb, double b, double level)
{
    const double t = (level - a) / (b - a);
    return pa + t * (pb - pa);
}

}  // namespace

ContourPieces TraceContours(const Terrain& terrain, double interval, int indexEvery)
{
    ContourPieces pieces;
    const double cell = terrain.CellPixels();
    for (int j = 0; j + 1 < terrain.Rows(); ++j) {
        for (int i = 0; i + 1 < terrain.Columns(); ++i) {
            // Corners counter-clockwise on screen from the upper-left.
            const double v[4] = {terrain.Node(i, j), terrain.Node(i, j + 1), terrain.Node(i + 1, j + 1), terrain.Node(i + 1, j)};
            const QPointF p[4] = {{i * cell, j * cell}, {i * cell, (j + 1) * cell}, {(i + 1) * cell, (j + 1) * cell}, {(i + 1) * cell, j * cell}};
            const double low = *std::min_element(v, v + 4), high = *std::max_element(v, v + 4);
            for (double level = std::ceil(low / interval) * interval; level < high; level += interval) {
                // The crossings of the four edges, in order round the cell.
                QPointF crossings[4];
                int count = 0;
                for (int e = 0; e < 4; ++e) {
                    const double a = v[e], b = v[(e + 1) % 4];
                    if ((a < level) != (b < level))
                        crossings[count++] = Crossing(p[e], a, p[(e + 1) % 4], b, level);
                }
                auto& into = std::lround(level / interval) % indexEvery == 0 ? pieces.index : pieces.ordinary;
                if (count == 2) {
                    into.emplace_back(crossings[0], crossings[1]);
                } else if (count == 4) {
                    // A saddle: the centre's height says which corners the line cuts off.
                    const bool centreHigh = (v[0] + v[1] + v[2] + v[3]) / 4 >= level;
                    const bool firstHigh = v[0] >= level;
                    if (centreHigh == firstHigh) {
                        into.emplace_back(crossings[0], crossings[1]);
                        into.emplace_back(crossings[2], crossings[3]);
                    } else {
                        into.emplace_back(crossings[3], crossings[0]);
                        into.emplace_back(crossings[1], crossings[2]);
                    }
                }
            }
        }
    }
    return pieces;
}

}  // namespace sample
