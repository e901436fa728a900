// libFuzzer entry of the world file reader; the input's form is in world_file_harness.h.

#include "world_file_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto run = world_file_fuzz::RunWorldFileInput({reinterpret_cast<const char*>(data), size});
    if (!run.broken.empty()) {
        std::fprintf(stderr, "world_file: %s\n", run.broken.c_str());
        std::abort();
    }
    return 0;
}
