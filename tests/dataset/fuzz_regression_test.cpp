// The dataset fuzzer's harness over its seeds and over every input that once broke it
// (tests/data/fuzz-regressions/dataset), built without libFuzzer.

#include "dataset_harness.h"

#include "support/fuzz_inputs.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FileBytes;
using testing_support::FuzzInput;

class DatasetFuzzInput : public testing::TestWithParam<FuzzInput> {};

TEST_P(DatasetFuzzInput, KeepsTheReadersRules)
{
    const auto run = dataset_fuzz::RunDatasetInput(FileBytes(GetParam().path));
    EXPECT_EQ(run.broken, "");
}

INSTANTIATE_TEST_SUITE_P(Files, DatasetFuzzInput,
                         testing::ValuesIn(testing_support::FuzzInputs(SORVANTA_FUZZ_CORPUS, SORVANTA_FUZZ_REGRESSIONS)),
                         testing_support::FuzzInputName);

// The seeds are the sample pass as saved, which reads, and spoilt copies of it, which do not.
TEST(DatasetFuzzSeeds, TheSavedSampleReadsAndItsSpoiltCopiesDoNot)
{
    for (const auto& input : testing_support::FuzzInputs(SORVANTA_FUZZ_CORPUS, ""))
        EXPECT_EQ(dataset_fuzz::RunDatasetInput(FileBytes(input.path)).read, input.path.filename() == "sample-pass")
            << input.path;
}

}  // namespace
