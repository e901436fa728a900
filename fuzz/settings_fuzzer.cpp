// libFuzzer entry of the settings file; the input's form is in settings_harness.h.

#include "settings_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto run = settings_fuzz::RunSettingsInput({reinterpret_cast<const char*>(data), size});
    if (!run.broken.empty()) {
        std::fprintf(stderr, "settings: %s\n", run.broken.c_str());
        std::abort();
    }
    return 0;
}
