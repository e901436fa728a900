#pragma once
// What a reader or a check found wrong in a dataset file, at a line and a column.

#include <string>

namespace dataset {

enum class Severity { Error, Warning };

struct Finding {
    int line = 0;    // 1-based; 0 for the file as a whole
    int column = 0;  // 1-based character; 0 for the line as a whole
    Severity severity = Severity::Error;
    std::string message;

    bool operator==(const Finding&) const = default;
};

}  // namespace dataset
