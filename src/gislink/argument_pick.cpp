#include "gislink/argument_pick.h"

#include "gislink/commands.h"

namespace gislink {
namespace {

constexpr std::int16_t kSystemSelector = 2;

// One pick after another until it ends in one of the wanted outcomes; a click whose position
// reply is empty does not count.
template <class Wanted>
std::int32_t WaitFor(double& x, double& y, double& z, const Wanted& wanted)
{
    for (;;) {
        const std::int32_t type = GisWaitArgument();
        if (type == static_cast<std::int32_t>(PickOutcome::Click)) {
            const std::string position = GisGetStr(kSystemSelector, 0, "_ArgPos$");
            if (position.empty())
                continue;
            ParseTriple(x, y, z, position);
            return type;
        }
        if (wanted(type))
            return type;
    }
}

}  // namespace

std::int32_t GisWaitArgument()
{
    const std::int32_t argumentNumber = GisGetInt(kSystemSelector, 0, "_NumArg&");
    GisSwitchCommand("AComGetArg");
    GisRelease(0);
    // A number beyond 16 bits keeps its low 16 bits.
    GisPollArgument(static_cast<std::int16_t>(static_cast<std::uint16_t>(argumentNumber & 0xFFFF)));
    return GisGetInt(kSystemSelector, 0, "_TypeArg&");
}

bool GisGetPosition(double& x, double& y, double& z)
{
    const std::int32_t type =
        WaitFor(x, y, z, [](std::int32_t t) { return t == static_cast<std::int32_t>(PickOutcome::Esc); });
    return type == static_cast<std::int32_t>(PickOutcome::Click);
}

std::int32_t GisGetPositionOrKey(double& x, double& y, double& z)
{
    return WaitFor(x, y, z, [](std::int32_t t) {
        return t == static_cast<std::int32_t>(PickOutcome::Esc) || t == static_cast<std::int32_t>(PickOutcome::Enter) ||
               t == static_cast<std::int32_t>(PickOutcome::TakeBack);
    });
}

void BringToForeground(WindowHandle window) { CurrentLinkPlatform().SetForegroundWindow(window); }

}  // namespace gislink
