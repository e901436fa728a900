// The frames fuzzer's harness over its seeds and over every input that once broke it
// (tests/data/fuzz-regressions/frames), built without libFuzzer; and the framing's limit as a
// connection meets it.

#include "frames_harness.h"
#include "winmsg/wire.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace winmsg::test {
namespace {

struct InputFile {
    std::filesystem::path path;
    bool seed;  // written by fuzz_frame_seeds: whole frames only
};
void PrintTo(const InputFile& f, std::ostream* out) { *out << f.path; }

std::vector<InputFile> Inputs()
{
    std::vector<InputFile> files;
    for (const auto& [dir, seed] : {std::pair{std::filesystem::path(SORVANTA_FUZZ_CORPUS), true},
                                    std::pair{std::filesystem::path(SORVANTA_FUZZ_REGRESSIONS), false}})
        if (std::filesystem::is_directory(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.is_regular_file())
                    files.push_back({entry.path(), seed});
    return files;
}

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FramesFuzzInput : public testing::TestWithParam<InputFile> {};

TEST_P(FramesFuzzInput, KeepsTheFramingRules)
{
    const auto run = winmsg_fuzz::RunFrameInput(Bytes(GetParam().path));
    EXPECT_EQ(run.broken, "");
    if (GetParam().seed) {
        EXPECT_GT(run.frames, 0u);
        EXPECT_EQ(run.buffered, 0u) << "the encoder writes whole frames";
        EXPECT_FALSE(run.garbled);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FramesFuzzInput, testing::ValuesIn(Inputs()), [](const auto& info) {
    std::string name = (info.param.seed ? "seed_" : "regression_") + info.param.path.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

struct LimitCase {
    const char* name;
    std::uint32_t announced;
    bool broken;
};
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class FramesLimit : public testing::TestWithParam<LimitCase> {};

// A connection gives up on a stream whose header announces more than kMaxPayload, and waits for
// the rest of anything up to it.
TEST_P(FramesLimit, BreaksTheConnectionOnlyBeyondTheLargestPayload)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    wire::Connection receiver{UniqueFd(ends[0])};
    wire::Header header{.kind = wire::Kind::Post, .window = 7, .size = GetParam().announced};
    ASSERT_EQ(::write(ends[1], &header, sizeof header), static_cast<ssize_t>(sizeof header));
    ASSERT_EQ(::write(ends[1], "abc", 3), 3);
    ::close(ends[1]);

    receiver.ReadAvailable();
    EXPECT_FALSE(receiver.NextFrame());
    EXPECT_EQ(receiver.Broken(), GetParam().broken);

    winmsg_fuzz::FrameRun run = winmsg_fuzz::RunFrameInput(
        std::string(1, '\0') + std::string(reinterpret_cast<const char*>(&header), sizeof header) + "abc");
    EXPECT_EQ(run.broken, "");
    EXPECT_EQ(run.garbled, GetParam().broken);
    EXPECT_EQ(run.buffered, sizeof header + 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FramesLimit,
                         testing::Values(LimitCase{"MoreThanArrived", 4, false},
                                         LimitCase{"TheLargest", wire::kMaxPayload, false},
                                         LimitCase{"OneMore", wire::kMaxPayload + 1, true},
                                         LimitCase{"AllOnes", 0xFFFFFFFFu, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace winmsg::test
