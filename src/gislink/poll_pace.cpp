#include "gislink/poll_pace.h"

namespace gislink {
namespace {

// Milliseconds from `then` to `now` across the count's wrap; an input stamped a tick after `now`
// (read a moment later) is taken as now.
std::uint32_t Since(std::uint32_t now, std::uint32_t then)
{
    const std::uint32_t since = now - then;
    return since > 0x7FFF'FFFFu ? 0 : since;
}

bool Active(std::uint32_t now, std::uint32_t lastInput)
{
    return Since(now, lastInput) < static_cast<std::uint32_t>(PollPace::kActiveSpan.count());
}

}  // namespace

std::chrono::milliseconds PollPace::Rest(std::uint32_t now, const std::function<std::uint32_t()>& lastInput)
{
    // Input known within the span keeps the short rest until the span has passed: no need to ask.
    if (!lastInput_ || !Active(now, *lastInput_))
        lastInput_ = lastInput();
    return Active(now, *lastInput_) ? kActiveRest : kIdleRest;
}

}  // namespace gislink
