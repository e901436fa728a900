// Writes the interpreter seeds that hold the wizard's drawing into the folder given
// (fuzz/corpus/interpreter), as the wizard's steps make them today.

#include "interpreter_seeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    for (const sis_fuzz::Seed& seed : sis_fuzz::WizardSeeds()) {
        const std::filesystem::path path = std::filesystem::path(argv[1]) / seed.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << seed.bytes;
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
