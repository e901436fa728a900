#pragma once
// The dataset file in the data format "plain format V.2": its lines and its bytes.

#include <optional>
#include <string>
#include <vector>

namespace dataset {

struct DatasetContent {
    std::string coordinateSystem;
    int areaColumn, areaRow, endPointCount, segmentCount;
    std::vector<std::string> corners, endPoints, data;  // lines as UTF-8
};

// Every line of the file in order, UTF-8, without line ends. Of the lists, the first four corners
// and the first endPointCount end points are written (fewer if the list is shorter), and all data.
std::vector<std::string> DatasetFileLines(const DatasetContent& content);

// The file exactly as written: each line in code page 932 followed by CR LF.
std::string DatasetFileBytes(const DatasetContent& content);

// Whether the lines bear out the counts the file states: four corner lines, one line per end
// point, and segment lines while and only while segments are counted, at least two each (a
// segment runs between two end points).
bool CountsMatchLines(const DatasetContent& content);

// The bytes of a file that does not contradict itself; nothing when CountsMatchLines fails.
std::optional<std::string> ConsistentDatasetFileBytes(const DatasetContent& content);

}  // namespace dataset
