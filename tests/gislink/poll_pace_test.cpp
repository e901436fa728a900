#include "gislink/poll_pace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gislink {
namespace {

using std::chrono::milliseconds;

constexpr auto kSpan = static_cast<std::uint32_t>(PollPace::kActiveSpan.count());

// The first rest of a pace, from the system's last input.
struct FirstRestCase {
    const char* name;
    std::uint32_t now;
    std::uint32_t lastInput;
    milliseconds rest;
};

void PrintTo(const FirstRestCase& c, std::ostream* out) { *out << c.name; }

class PollPaceFirstRestTest : public testing::TestWithParam<FirstRestCase> {};

TEST_P(PollPaceFirstRestTest, IsShortOnlyWhileTheLastInputIsRecent)
{
    const FirstRestCase& c = GetParam();
    PollPace pace;
    EXPECT_EQ(pace.Rest(c.now, [&] { return c.lastInput; }), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    LastInputs, PollPaceFirstRestTest,
    testing::Values(FirstRestCase{"JustNow", 90'000, 90'000, PollPace::kActiveRest},
                    FirstRestCase{"WithinTheSpan", 90'000, 90'000 - kSpan + 1, PollPace::kActiveRest},
                    FirstRestCase{"AtTheSpan", 90'000, 90'000 - kSpan, PollPace::kIdleRest},
                    FirstRestCase{"LongAgo", 90'000'000, 1'000, PollPace::kIdleRest},
                    // The tick count wrapped between the input and now.
                    FirstRestCase{"RecentAcrossTheWrap", 100, 0xFFFF'FFFFu - 100, PollPace::kActiveRest},
                    FirstRestCase{"OldAcrossTheWrap", 100, 0xFFFF'FFFFu - kSpan, PollPace::kIdleRest},
                    // Stamped a moment after the clock was read.
                    FirstRestCase{"ATickAfterNow", 90'000, 90'002, PollPace::kActiveRest}),
    [](const testing::TestParamInfo<FirstRestCase>& info) { return std::string(info.param.name); });

// The system's last input is asked at every idle rest, but only once a span while input goes on:
// each asking costs a call into the system at a poll's rate.
TEST(PollPace, AsksForTheLastInputOnlyWhenItsLastAnswerMayBeOutOfDate)
{
    PollPace pace;
    std::uint32_t lastInput = 10'000;
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        return lastInput;
    };
    EXPECT_EQ(pace.Rest(10'000, ask), PollPace::kActiveRest);
    EXPECT_EQ(pace.Rest(10'000 + kSpan - 1, ask), PollPace::kActiveRest);
    EXPECT_EQ(asked, 1);

    // The span over: asked again, and the hand moved meanwhile.
    lastInput = 10'000 + kSpan - 2;
    EXPECT_EQ(pace.Rest(10'000 + kSpan, ask), PollPace::kActiveRest);
    EXPECT_EQ(asked, 2);

    // Nobody touches anything: idle, asked at every rest.
    const std::uint32_t idle = lastInput + kSpan;
    EXPECT_EQ(pace.Rest(idle, ask), PollPace::kIdleRest);
    EXPECT_EQ(pace.Rest(idle + 100, ask), PollPace::kIdleRest);
    EXPECT_EQ(asked, 4);

    // Input the platform saw itself counts before the system tells it.
    pace.NoteInput(idle + 150);
    EXPECT_EQ(pace.Rest(idle + 151, ask), PollPace::kActiveRest);
    EXPECT_EQ(asked, 4);
}

}  // namespace
}  // namespace gislink
