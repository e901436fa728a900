#pragma once
// The client end of the GIS Link window-message protocol: one link per process, filled once by
// GisLinkConnect and kept until the program ends.

#include "gislink/link_platform.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gislink {

inline constexpr std::string_view kLinkWindowTitle = "GIS Link";
inline constexpr std::array<std::string_view, 2> kLinkWindowClasses = {"AfxFrameOrView40", "AfxFrameOrView40d"};

// In the order they are registered and stored.
enum class LinkMessage : int { Advertise, Execute, GetArg, Release, Request, TakeOver };
inline constexpr std::array<std::string_view, 6> kLinkMessageNames = {
    "WM_GISLINK_ADVERTISE", "WM_GISLINK_EXECUTE", "WM_GISLINK_GETARG",
    "WM_GISLINK_RELEASE",   "WM_GISLINK_REQUEST", "WM_GISLINK_TAKEOVER",
};

inline constexpr std::int16_t kReplyBufferSize = 8192;

struct GisLinkState {
    std::int32_t lastResult = 0;
    WindowHandle gisWindow = 0;  // 0: not linked
    WindowHandle ownWindow = 0;
    std::array<std::uint32_t, 6> messages{};
    std::array<char, kReplyBufferSize> replyBuffer{};

    std::uint32_t Message(LinkMessage m) const { return messages[static_cast<int>(m)]; }
};

// A request's reply: its text (UTF-8), or none when the GIS answered with no reply atom (it is
// gone, refused the request or had nothing to say) or the link was never made.
using Reply = std::optional<std::string>;

// What a release tells the GIS: 1 ends a step of the program's commands, so that the user works
// in the GIS again; 0 hands it over for a pick, and is the last word when the program ends.
enum class ReleaseFlag : std::int16_t { ForPickOrEnd = 0, ToUser = 1 };

// The platform every link operation goes through. Installing one starts from a fresh,
// unlinked state (the program does it once; tests do it per case).
void UseLinkPlatform(LinkPlatform& platform);
LinkPlatform& CurrentLinkPlatform();
const GisLinkState& LinkState();

WindowHandle GisLinkConnect(WindowHandle ownWindow);
void GisExecute(std::string_view commandText);
Reply GisRequest(std::string_view commandText);
// True when the GIS answered 0. A step's commands run either way; TakenOver keeps the answer.
[[nodiscard]] bool GisTakeOver();
// Whether the GIS's link window is still there; false when never linked.
bool GisLinkWindowExists();
void GisRelease(ReleaseFlag flag);
// Polls WM_GISLINK_GETARG, letting the program's events run before each poll, until the GIS
// answers 0. Only GisWaitArgument calls it.
void GisPollArgument(std::int16_t argumentNumber);

}  // namespace gislink
