// The journal fuzzer's harness over its seeds and over every input that once broke it
// (tests/data/fuzz-regressions/journal), built without libFuzzer.

#include "journal_harness.h"

#include "support/fuzz_inputs.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FileBytes;
using testing_support::FuzzInput;

class JournalFuzzInput : public testing::TestWithParam<FuzzInput> {};

TEST_P(JournalFuzzInput, KeepsTheReadersRules)
{
    EXPECT_EQ(journal_fuzz::RunJournalInput(FileBytes(GetParam().path)).broken, "");
}

INSTANTIATE_TEST_SUITE_P(Files, JournalFuzzInput,
                         testing::ValuesIn(testing_support::FuzzInputs(SORVANTA_FUZZ_CORPUS, SORVANTA_FUZZ_REGRESSIONS)),
                         testing_support::FuzzInputName);

// The checked-in seeds are those the journal's own writer makes today; the whole and the torn
// one read, and so does the corrected sheet's; the spoilt ones do not.
TEST(JournalFuzzSeeds, TheSeedsAreTheWritersOwnAndOnlyTheUnspoiltOnesRead)
{
    for (const auto& seed : journal_fuzz::JournalSeeds()) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(FileBytes(std::filesystem::path(SORVANTA_FUZZ_CORPUS) / seed.name), seed.bytes)
            << "fuzz_journal_seeds fuzz/corpus/journal writes them again";
        EXPECT_EQ(journal_fuzz::RunJournalInput(seed.bytes).read,
                  seed.name == "pass" || seed.name == "pass-torn" || seed.name == "sheet-corrected");
    }
}

}  // namespace
