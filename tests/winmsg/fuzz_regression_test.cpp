// The frames fuzzer's harness over its seeds and over every input that once broke it
// (tests/data/fuzz-regressions/frames), built without libFuzzer; and the framing's limit as a
// connection meets it.

#include "frames_harness.h"
#include "winmsg/wire.h"

#include "support/fuzz_inputs.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace winmsg::test {
namespace {

using testing_support::FileBytes;
using testing_support::FuzzInput;

class FramesFuzzInput : public testing::TestWithParam<FuzzInput> {};

TEST_P(FramesFuzzInput, KeepsTheFramingRules)
{
    const auto run = winmsg_fuzz::RunFrameInput(FileBytes(GetParam().path));
    EXPECT_EQ(run.broken, "");
    if (GetParam().seed) {
        EXPECT_GT(run.frames, 0u);
        EXPECT_EQ(run.buffered, 0u) << "the encoder writes whole frames";
        EXPECT_FALSE(run.garbled);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FramesFuzzInput,
                         testing::ValuesIn(testing_support::FuzzInputs(SORVANTA_FUZZ_CORPUS, SORVANTA_FUZZ_REGRESSIONS)),
                         testing_support::FuzzInputName);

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
