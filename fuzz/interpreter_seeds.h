#pragma once
// The interpreter fuzzer's seeds that hold the wizard's drawing (fuzz/corpus/interpreter), made
// by going on from the starting work with the wizard's own steps, so that they are what the
// wizard sends today. The other seeds there are written by hand.

#include <string>
#include <vector>

namespace sis_fuzz {

struct Seed {
    std::string name;  // the file's name in the corpus
    std::string bytes;
};

std::vector<Seed> WizardSeeds();

}  // namespace sis_fuzz
