#pragma once
// A dataset file read into its parts: what one capture pass saved for one map sheet.

#include "dataset/dataset_file.h"

#include <array>
#include <string>
#include <vector>

namespace dataset {

struct Position {
    double latitude = 0;  // degrees, on the coordinate system's own datum
    double longitude = 0;
    double height = 0;  // metres; -99 for a traced point without an elevation

    bool operator==(const Position&) const = default;
};

// Every part keeps the number of the file line it was read from, for the findings about it.
struct EndPoint {
    int number = 0;
    Position position;
    int locationCode = 0;
    int line = 0;

    bool operator==(const EndPoint&) const = default;
};

struct SegmentPoint {
    int sheetColumn = 0, sheetRow = 0;
    int endPointNumber = 0;  // + upstream end, - downstream end, 0 an inner point
    int locationCode = 0;    // the end point's code at the ends, -1 inside
    Position position;
    int line = 0;

    bool operator==(const SegmentPoint&) const = default;
};

// The consecutive data lines of one segment number, in the order traced.
struct Segment {
    int number = 0;
    std::vector<SegmentPoint> points;

    bool operator==(const Segment&) const = default;
};

// The end point numbers at a segment's two ends, whichever way it was traced: the upstream end's
// number is written positive, the downstream end's negative.
struct SegmentEnds {
    int upstream = 0, downstream = 0;
};
SegmentEnds EndsOf(const Segment& segment);

struct Sheet {
    std::string coordinateSystem;  // UTF-8, as listed on the coordinate page
    int coordinateSystemLine = 0;
    int column = 0, row = 0;
    int mapNumberLine = 0;
    std::array<Position, 4> corners{};  // lower-left, lower-right, upper-right, upper-left as clicked
    std::array<int, 4> cornerLines{};
    std::vector<EndPoint> endPoints;
    std::vector<Segment> segments;
};

// Each part's line, composed by the writer's own layouts (line_layouts.h).
std::string LineOf(const Position& corner);
std::string LineOf(const EndPoint& endPoint);
std::string LineOf(const Segment& segment, const SegmentPoint& point);

// The sheet as the writer takes it: every line composed again by the writer's own layouts.
DatasetContent ContentOf(const Sheet& sheet);

}  // namespace dataset
