// Writes the journal fuzzer's seeds into the folder named (fuzz/corpus/journal).

#include "journal_harness.h"

#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    for (const auto& seed : journal_fuzz::JournalSeeds())
        std::ofstream(std::filesystem::path(argv[1]) / seed.name, std::ios::binary) << seed.bytes;
    return 0;
}
