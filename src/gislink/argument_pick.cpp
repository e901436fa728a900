#include "gislink/argument_pick.h"

#include "gislink/commands.h"

namespace gislink {
namespace {

constexpr std::int16_t kSystemSelector = 2;

// One pick after another until a click, an Esc or (keysToo) Enter or take-back ends it; a click
// whose position reply is empty or missing does not count, nor does a type the GIS made up.
Pick WaitFor(bool keysToo)
{
    for (;;) {
        const std::int32_t type = GisWaitArgument();
        if (type == static_cast<std::int32_t>(PickType::Click)) {
            const Reply position = GisGetStr(kSystemSelector, 0, "_ArgPos$");
            if (!position || position->empty())
                continue;
            Pick pick{PickOutcome::Click, {}};
            ParseTriple(pick.at.x, pick.at.y, pick.at.z, *position);
            return pick;
        }
        if (type == static_cast<std::int32_t>(PickType::Esc))
            return {GisLinkWindowExists() ? PickOutcome::Esc : PickOutcome::LinkLost, {}};
        if (type == static_cast<std::int32_t>(PickType::Enter) && keysToo)
            return {PickOutcome::Enter, {}};
        if (type == static_cast<std::int32_t>(PickType::TakeBack) && keysToo)
            return {PickOutcome::TakeBack, {}};
    }
}

}  // namespace

std::int32_t GisWaitArgument()
{
    const std::int32_t argumentNumber = GisGetInt(kSystemSelector, 0, "_NumArg&");
    GisSwitchCommand("AComGetArg");
    GisRelease(ReleaseFlag::ForPickOrEnd);
    // A number beyond 16 bits keeps its low 16 bits.
    GisPollArgument(static_cast<std::int16_t>(static_cast<std::uint16_t>(argumentNumber & 0xFFFF)));
    return GisGetInt(kSystemSelector, 0, "_TypeArg&");
}

Pick GisGetPosition()
{
    return WaitFor(false);
}

Pick GisGetPositionOrKey()
{
    return WaitFor(true);
}

void BringToForeground(WindowHandle window) { CurrentLinkPlatform().SetForegroundWindow(window); }

}  // namespace gislink
