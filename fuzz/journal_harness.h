#pragma once
// One input of the journal fuzzer, shared with its regression test: the bytes of a pass's
// journal as the wizard finds it on disk at start-up.

#include <string>
#include <string_view>
#include <vector>

namespace dataset {
class PassModel;
struct WorkState;
}

namespace journal_fuzz {

struct JournalRun {
    bool read = false;  // a pass came out
    // The first rule broken; "" when none was:
    //   a pass comes out exactly when there is no finding, and a refusal has one finding that
    //   says something and names a record and an offset inside the input;
    //   a pass read holds no more than a pass can (its tables and counts in their bounds), and
    //   its whole records, read again without the torn tail, give the same pass, untorn.
    std::string broken;
};

JournalRun RunJournalInput(std::string_view bytes);

// A short pass played through the model and the work state as the pages play it, each change
// noted to the state's journal: sheet 3 17, its system and corners, two end points clicked and
// converted, one segment of three points kept, and, unless `saved`, a second one under way
// (otherwise the pass is saved).
void PlaySamplePass(dataset::WorkState& state, dataset::PassModel& pass, bool saved);

// The seeds: a short pass's journal, whole, cut inside its last record, and spoilt; and the
// journal of that pass saved, opened again and corrected.
struct JournalSeed {
    std::string name;
    std::string bytes;
};
std::vector<JournalSeed> JournalSeeds();

}  // namespace journal_fuzz
