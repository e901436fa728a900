// libFuzzer entry of the command interpreter; the input's form is in interpreter_harness.h.

#include "interpreter_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto run = sis_fuzz::RunInterpreterInput({reinterpret_cast<const char*>(data), size});
    if (!run.broken.empty()) {
        std::fprintf(stderr, "interpreter: %s\n", run.broken.c_str());
        std::abort();
    }
    return 0;
}
