// libFuzzer entry of the journal reader; the input's form is in journal_harness.h.

#include "journal_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto run = journal_fuzz::RunJournalInput({reinterpret_cast<const char*>(data), size});
    if (!run.broken.empty()) {
        std::fprintf(stderr, "journal: %s\n", run.broken.c_str());
        std::abort();
    }
    return 0;
}
