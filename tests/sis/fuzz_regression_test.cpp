// The interpreter fuzzer's harness over its seeds and over every input that once broke it
// (tests/data/fuzz-regressions/interpreter), built without libFuzzer.

#include "interpreter_harness.h"

#include "support/fuzz_inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sis_test {
namespace {

using testing_support::FileBytes;
using testing_support::FuzzInput;

class InterpreterFuzzInput : public testing::TestWithParam<FuzzInput> {};

TEST_P(InterpreterFuzzInput, KeepsTheEnginesRules)
{
    const auto run = sis_fuzz::RunInterpreterInput(FileBytes(GetParam().path));
    EXPECT_EQ(run.broken, "");
    if (GetParam().seed) {
        EXPECT_GT(run.lines, 1);
        EXPECT_GT(run.accepted + run.answered, 0) << "a seed the engine refuses whole teaches the fuzzer nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, InterpreterFuzzInput,
                         testing::ValuesIn(testing_support::FuzzInputs(SORVANTA_FUZZ_CORPUS, SORVANTA_FUZZ_REGRESSIONS)),
                         testing_support::FuzzInputName);

struct RoutingCase {
    const char* name;
    std::string input;
    int executed, accepted, requested, answered;
};
void PrintTo(const RoutingCase& c, std::ostream* out) { *out << c.name; }

class InterpreterFuzzLines : public testing::TestWithParam<RoutingCase> {};

// How the harness hands its lines to the engine, seen in what the engine did with them.
TEST_P(InterpreterFuzzLines, GoWhereTheirFormSays)
{
    const RoutingCase& c = GetParam();
    const auto run = sis_fuzz::RunInterpreterInput(c.input);
    EXPECT_EQ(run.broken, "");
    EXPECT_EQ(run.executed, c.executed);
    EXPECT_EQ(run.accepted, c.accepted);
    EXPECT_EQ(run.requested, c.requested);
    EXPECT_EQ(run.answered, c.answered);
}

const std::string S(1, '\x17');

INSTANTIATE_TEST_SUITE_P(
    Cases, InterpreterFuzzLines,
    testing::Values(
        RoutingCase{"EmptyInputIsOneRefusedText", "", 1, 0, 0, 0},
        RoutingCase{"ANameWithAReplySignIsARequest", "GISGETLISTSIZE& EndPoints", 0, 0, 1, 1},
        RoutingCase{"BangExecutesARequest", "!GISGETLISTSIZE& EndPoints", 1, 1, 0, 0},
        RoutingCase{"QuestionMarkRequestsACommand", "?GISPROMPT x", 0, 0, 1, 0},
        RoutingCase{"ActionsAreNoCommands", "esc\npoll 1\nrelease 1\ntakeover\nadvertise\nclick 1 2\nenter\nback", 0,
                    0, 0, 0},
        // The starting work left a pick waiting: the click answers it and its position reads back.
        RoutingCase{"AClickAnswersTheWaitingPick",
                    "click 22916.3 11543.7\nGISGETSTR$  2" + S + " 0" + S + "_ArgPos$\nGISDELETE EndPoints", 1, 1,
                    1, 1},
        RoutingCase{"AWithdrawnPickHasNoPosition", "release 1\nclick 1 2\nGISGETSTR$  2" + S + " 0" + S + "_ArgPos$",
                    0, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sis_test
