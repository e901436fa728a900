#pragma once
// How long a waiting pick rests between two "not yet" answers of a GIS that answers every poll at
// once: briefly while the user is at the mouse or the keys, longer once nobody has touched them
// for a while. A click comes after the hand moved the mouse to the spot, so the first movement
// after a pause brings the short rest back before the click; a platform that can end the long
// rest at the first input (NoteInput) sees even a click without movement as soon.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace gislink {

class PollPace {
public:
    // While the user has touched the mouse or keys within kActiveSpan: a click is seen this soon.
    static constexpr std::chrono::milliseconds kActiveRest{8};
    static constexpr std::chrono::milliseconds kActiveSpan{500};
    // Once nobody has: input the platform cannot wait for is noticed at most this late.
    static constexpr std::chrono::milliseconds kIdleRest{100};

    // The rest before the next poll at `now`, a millisecond tick count that wraps at 2^32.
    // `lastInput` tells the tick of the user's last input on that count; it is asked only when
    // the last answer may be out of date: at every idle rest, once a span while input goes on.
    std::chrono::milliseconds Rest(std::uint32_t now, const std::function<std::uint32_t()>& lastInput);
    // Input the platform saw itself at `tick` (it ended a long rest), before the system's count
    // of the last input may tell it.
    void NoteInput(std::uint32_t tick) { lastInput_ = tick; }

private:
    std::optional<std::uint32_t> lastInput_;
};

}  // namespace gislink
