#include "gislink/argument_pick.h"

#include "gislink/commands.h"

namespace gislink {
namespace {

constexpr std::int16_t kSystemSelector = 2;

// One pick after another until a click, an Esc or (keysToo) Enter or take-back ends it; a click
// whose position reply is empty or missing does not count, nor does a type the GIS made up.
Pick WaitFor(Link& link, bool keysToo)
{
    for (;;) {
        const std::int32_t type = GisWaitArgument(link);
        if (type == static_cast<std::int32_t>(PickType::Click)) {
            const Reply position = GisGetStr(link, kSystemSelector, 0, "_ArgPos$");
            if (!position || position->empty())
                continue;
            Pick pick{PickOutcome::Click, {}};
            ParseTriple(pick.at.x, pick.at.y, pick.at.z, *position);
            return pick;
        }
        if (type == static_cast<std::int32_t>(PickType::Esc))
            return {GisLinkWindowExists(link) ? PickOutcome::Esc : PickOutcome::LinkLost, {}};
        if (type == static_cast<std::int32_t>(PickType::Enter) && keysToo)
            return {PickOutcome::Enter, {}};
        if (type == static_cast<std::int32_t>(PickType::TakeBack) && keysToo)
            return {PickOutcome::TakeBack, {}};
    }
}

}  // namespace

std::int32_t GisWaitArgument(Link& link)
{
    const std::int32_t argumentNumber = GisGetInt(link, kSystemSelector, 0, "_NumArg&");
    GisSwitchCommand(link, "AComGetArg");
    GisRelease(link, ReleaseFlag::ForPickOrEnd);
    // A number beyond 16 bits keeps its low 16 bits.
    GisPollArgument(link, static_cast<std::int16_t>(static_cast<std::uint16_t>(argumentNumber & 0xFFFF)));
    return GisGetInt(link, kSystemSelector, 0, "_TypeArg&");
}

Pick GisGetPosition(Link& link)
{
    return WaitFor(link, false);
}

Pick GisGetPositionOrKey(Link& link)
{
    return WaitFor(link, true);
}

void BringToForeground(Link& link, WindowHandle window) { link.Platform().SetForegroundWindow(window); }

}  // namespace gislink
