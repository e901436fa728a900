// The program itself: its arguments, its output and its exit status.

#include "support/dataset_samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

ProgramRun Check(const std::string& arguments)
{
    const std::string command = std::string(SORVANTA_CHECK_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class SorvantaCheck : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("sorvanta-check-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Write("clean.dat", testing_support::GeneratedSheetBytes(0, 0, 255 + 2 * 255));
        Write("sample.dat", testing_support::SampleSheetPassBytes());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(SorvantaCheck, ExitsZeroOneOrTwo)
{
    EXPECT_EQ(Check(Path("clean.dat")).status, 0);
    EXPECT_EQ(Check(Path("clean.dat")).output, "");

    const ProgramRun findings = Check(Path("clean.dat") + " " + Path("sample.dat"));
    EXPECT_EQ(findings.status, 1);
    EXPECT_EQ(findings.output, Path("sample.dat") + ":23: warning: end point 5 ends no segment (a dangle)\n");

    const ProgramRun unreadable = Check(Path("sample.dat") + " " + Path("missing.dat"));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_THAT(unreadable.output, testing::HasSubstr(Path("missing.dat") + ": error: cannot read the file"));

    EXPECT_EQ(Check("--tolerance metres " + Path("clean.dat")).status, 2);
    EXPECT_EQ(Check("").status, 2);
}

TEST_F(SorvantaCheck, WritesJsonOnRequest)
{
    const ProgramRun run = Check("--json " + Path("sample.dat"));
    EXPECT_EQ(run.status, 1);
    const std::string finding = "\"file\": \"" + Path("sample.dat") +
                                "\",\n            \"line\": 23,\n            \"message\": \"end point 5 ends no segment "
                                "(a dangle)\",\n            \"severity\": \"warning\"";
    EXPECT_THAT(run.output, testing::HasSubstr(finding));
    EXPECT_THAT(run.output, testing::HasSubstr(R"("status": 1)"));
}

}  // namespace
