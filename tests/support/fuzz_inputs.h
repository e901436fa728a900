#pragma once
// The files a fuzzer's harness is run over in the ordinary tests: its seeds, and every input that
// once broke it (a folder that may not exist yet), each a case named after its file.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct FuzzInput {
    std::filesystem::path path;
    bool seed;  // from the checked-in corpus, not a past crash
};
inline void PrintTo(const FuzzInput& input, std::ostream* out) { *out << input.path; }

inline std::vector<FuzzInput> FuzzInputs(const std::filesystem::path& corpus, const std::filesystem::path& regressions)
{
    std::vector<FuzzInput> files;
    for (const auto& [dir, seed] : {std::pair{corpus, true}, std::pair{regressions, false}})
        if (std::filesystem::is_directory(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.is_regular_file())
                    files.push_back({entry.path(), seed});
    return files;
}

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "seed_" or "regression_" and the file's name, with what a test name cannot hold as '_'.
inline std::string FuzzInputName(const testing::TestParamInfo<FuzzInput>& info)
{
    std::string name = (info.param.seed ? "seed_" : "regression_") + info.param.path.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

}  // namespace testing_support
