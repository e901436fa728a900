// The program itself: its arguments, its output and its exit status.

#include "program_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using testing_support::CommandResult;

// Runs the checker and captures standard output only. Standard error is dropped so that tests can
// compare the output whole. The arguments reach the shell unquoted: it splits them at spaces, so
// the paths must hold none.
CommandResult Check(const std::string& arguments)
{
    return testing_support::RunCommand(std::string(SORVANTA_CHECK_PATH) + " " + arguments + " 2>/dev/null");
}

class SorvantaCheck : public testing_support::ProgramTest {
protected:
    void SetUp() override
    {
        Write("clean.dat", testing_support::GeneratedSheetBytes(0, 0, 255 + 2 * 255));
        Write("sample.dat", testing_support::SampleSheetPassBytes());
    }
};

TEST_F(SorvantaCheck, ExitsZeroOneOrTwo)
{
    EXPECT_EQ(Check(Path("clean.dat")).status, 0);
    EXPECT_EQ(Check(Path("clean.dat")).output, "");

    // The clean file adds no line of its own, so the whole output is the sample's one warning. A
    // warning without any error is enough for status 1.
    const CommandResult findings = Check(Path("clean.dat") + " " + Path("sample.dat"));
    EXPECT_EQ(findings.status, 1);
    EXPECT_EQ(findings.output, Path("sample.dat") + ":23: warning: end point 5 ends no segment (a dangle)\n");

    // The first file alone would give status 1, the second gives 2: the higher one wins, and the
    // readable file before it does not hide the failure.
    const CommandResult unreadable = Check(Path("sample.dat") + " " + Path("missing.dat"));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_THAT(unreadable.output, testing::HasSubstr(Path("missing.dat") + ": error: cannot read the file"));

    // 50 MB (sparse, all zero bytes) is refused unread.
    Write("large.dat", "");
    // 50u << 20 is 50 * 1048576 = 52428800, the size the message must name. resize_file needs a
    // file that exists, hence the empty one written first.
    std::filesystem::resize_file(Path("large.dat"), 50u << 20);
    const CommandResult large = Check(Path("large.dat"));
    EXPECT_EQ(large.status, 2);
    EXPECT_EQ(large.output, Path("large.dat") + ": error: the file holds 52428800 bytes; a dataset holds at most 4194304\n");

    EXPECT_EQ(Check("--tolerance metres " + Path("clean.dat")).status, 2);
    EXPECT_EQ(Check("").status, 2);
}

TEST_F(SorvantaCheck, ChecksWithAsManyJobsAsAsked)
{
    const std::string files = Path("clean.dat") + " " + Path("sample.dat") + " " + Path("missing.dat");
    const CommandResult alone = Check("--jobs 1 " + files);
    EXPECT_EQ(alone.status, 2);
    EXPECT_THAT(alone.output, testing::HasSubstr("(a dangle)"));
    // The empty string leaves --jobs out, so the default must also match the run with one job.
    // Comparing the whole output pins the order of the messages too, whichever file is finished
    // first.
    for (const char* jobs : {"--jobs 3 ", ""}) {
        SCOPED_TRACE(jobs);
        const CommandResult run = Check(jobs + files);
        EXPECT_EQ(run.status, alone.status);
        EXPECT_EQ(run.output, alone.output);
    }
    EXPECT_EQ(Check("--jobs many " + Path("clean.dat")).status, 2);
}

TEST_F(SorvantaCheck, WritesJsonOnRequest)
{
    const CommandResult run = Check("--json " + Path("sample.dat"));
    EXPECT_EQ(run.status, 1);
    // The text fixes the order of the keys and the indentation as well as the values, so a change
    // of JSON layout fails here. The path goes in unescaped, which holds only while it has no
    // quote or backslash.
    const std::string finding = "\"file\": \"" + Path("sample.dat") +
                                "\",\n            \"line\": 23,\n            \"message\": \"end point 5 ends no segment "
                                "(a dangle)\",\n            \"severity\": \"warning\"";
    EXPECT_THAT(run.output, testing::HasSubstr(finding));
    EXPECT_THAT(run.output, testing::HasSubstr(R"("status": 1)"));
}

// The file cannot say its datum: the run's --datum, or FILE@DATUM for one file. The same numbers
// on the Tokyo datum lie about 400 m from those on JGD2011, so neighbours of different datums miss.
TEST_F(SorvantaCheck, TakesADatumForEachFile)
{
    Write("west.dat", testing_support::GeneratedSheetBytes(0, 0, 255 + 2 * 255));
    Write("east.dat", testing_support::GeneratedSheetBytes(1, 0, 255 + 2 * 255));
    // A file's own @DATUM wins over --datum: in the fifth row west.dat is on Tokyo and east.dat on
    // JGD2011, so they miss. The third row shows that case does not matter in the name.
    const struct {
        const char* arguments;
        int status;
    } rows[] = {
        {"west.dat east.dat", 0},
        {"west.dat east.dat@tokyo", 1},
        {"west.dat@TOKYO east.dat@tokyo", 0},
        {"--datum tokyo west.dat east.dat", 0},
        {"--datum tokyo west.dat east.dat@jgd2011", 1},
        {"west.dat@nowhere", 2},  // a file of that name, which is not there
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        // The cd lets the rows use bare file names, so the program's own path must be absolute.
        const CommandResult run = testing_support::RunCommand("cd " + Path("") + " && " + SORVANTA_CHECK_PATH + " " +
                                                              row.arguments + " 2>/dev/null");
        EXPECT_EQ(run.status, row.status);
        if (row.status == 1)
            EXPECT_THAT(run.output, testing::HasSubstr("warning: end point 51 (on the right edge) has no end point within "
                                                       "5.0 m on the neighbouring sheet 2 1"));
    }
}

// The sample pass as the wizard saves it ships in samples/: byte for byte the test's own.
TEST(SamplePass, ShipsAsTheWizardWritesIt)
{
    // Binary mode keeps line ends as they are. A file that does not open reads as an empty string
    // and fails the comparison.
    std::ifstream in(SORVANTA_SOURCE_DIR "/samples/3-17.dat", std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(shipped, testing_support::SampleSheetPassBytes());
}

}  // namespace
