#pragma once
// One input of the dataset fuzzer, shared with its regression test: the bytes of a dataset file
// as the reader gets them from disk.

#include <cstddef>
#include <string>
#include <string_view>

namespace dataset_fuzz {

struct DatasetRun {
    bool read = false;  // a sheet came out
    std::size_t findings = 0;
    // The first rule the reader broke; "" when none was:
    //   a sheet comes out exactly when there is no finding;
    //   the findings are bounded, and each names a line of the file (or the line after the last)
    //   and a column within it, and says something;
    //   a sheet read is written back by the writer into the very bytes it was read from.
    std::string broken;
};

DatasetRun RunDatasetInput(std::string_view bytes);

}  // namespace dataset_fuzz
