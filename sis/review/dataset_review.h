#pragma once
// A saved dataset seen again on its map: its corners, end points and segments brought back from
// latitude and longitude into the map's axes through the coordinate system's own definition,
// each segment with its Strahler order, and what the checker finds, each finding placed at the
// part of the sheet its line stands for (a crossing where the legs meet), and the findings at one
// place gathered, the most severe first.

#include "dataset/finding.h"
#include "sis/engine/coordinate_converter.h"
#include "sis/engine/map_types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace review {

struct EndPointMark {
    sis::MapPoint at;
    int number = 0;
    int locationCode = 0;
};

struct SegmentCourse {
    int number = 0;
    std::vector<sis::MapPoint> points;  // in traced order
    int strahler = 0;                   // 0 on a cycle
};

struct FindingMark {
    dataset::Finding finding;
    std::optional<sis::MapPoint> at;  // none for a finding about the file or a line with no place
};

// The findings that stand at one place: indexes into DatasetReview::findings, errors before
// warnings, each in line order.
struct FindingPlace {
    sis::MapPoint at;
    std::vector<std::size_t> findings;
};

struct DatasetReview {
    std::string coordinateSystem;
    std::array<sis::MapPoint, 4> corners{};
    std::vector<EndPointMark> endPoints;
    std::vector<SegmentCourse> segments;
    std::vector<FindingMark> findings;
    std::vector<FindingPlace> places;  // of every finding with a place
};

struct ReviewResult {
    std::optional<DatasetReview> review;
    // Why there is none: the reader's findings, or a coordinate system that cannot be drawn.
    std::vector<dataset::Finding> unreadable;
};

// The findings, one a line: "line 23: warning: end point 5 ends no segment (a dangle)".
std::string FindingsText(const DatasetReview& review, const std::vector<std::size_t>& findings);

ReviewResult ReviewDataset(std::string_view bytes, sis::CoordinateConverter& converter,
                           const crs::ConversionSettings& settings);

}  // namespace review
