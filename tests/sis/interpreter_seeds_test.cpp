// The interpreter fuzzer's seeds and dictionary against the wizard as it is: the seeds that hold
// its drawing are what its steps send today, and the dictionary knows every command name the GIS
// interprets.

#include "interpreter_seeds.h"

#include "gislink/interpreted_commands.h"
#include "support/fuzz_inputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace sis_test {
namespace {

TEST(InterpreterSeeds, HoldWhatTheWizardSendsToday)
{
    const std::filesystem::path corpus = SORVANTA_FUZZ_CORPUS;
    for (const sis_fuzz::Seed& seed : sis_fuzz::WizardSeeds()) {
        SCOPED_TRACE(seed.name);
        EXPECT_GT(seed.bytes.size(), 0u);
        EXPECT_EQ(testing_support::FileBytes(corpus / seed.name), seed.bytes)
            << "written anew by build/default/fuzz/fuzz_interpreter_seeds fuzz/corpus/interpreter";
    }
}

TEST(InterpreterDictionary, HoldsEveryInterpretedCommandName)
{
    std::istringstream dictionary(testing_support::FileBytes(SORVANTA_FUZZ_DICTIONARY));
    std::set<std::string> words;
    for (std::string line; std::getline(dictionary, line);)
        words.insert(line);
    for (const gislink::InterpretedCommandName& command : gislink::kInterpretedCommands)
        EXPECT_TRUE(words.contains('"' + std::string(command.name) + '"')) << command.name;
}

}  // namespace
}  // namespace sis_test
