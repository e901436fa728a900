// libFuzzer entry of the dataset reader; the input's form is in dataset_harness.h.

#include "dataset_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto run = dataset_fuzz::RunDatasetInput({reinterpret_cast<const char*>(data), size});
    if (!run.broken.empty()) {
        std::fprintf(stderr, "dataset: %s\n", run.broken.c_str());
        std::abort();
    }
    return 0;
}
