// libFuzzer entry of the frame decoder; the input's form is in frames_harness.h.

#include "frames_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto run = winmsg_fuzz::RunFrameInput({reinterpret_cast<const char*>(data), size});
    if (!run.broken.empty()) {
        std::fprintf(stderr, "frames: %s\n", run.broken.c_str());
        std::abort();
    }
    return 0;
}
