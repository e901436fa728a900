#pragma once
// The client end of the GIS Link window-message protocol: a link object, filled by
// GisLinkConnect, through which every command goes.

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

// One link to the GIS over a platform: the state GisLinkConnect fills, kept while the object
// lives. The program makes one and hands it to every window and step that talks to the GIS; a GIS
// started again is linked by a new object, never by changing one that others hold.
class Link {
public:
    explicit Link(LinkPlatform& platform) : platform_(platform) {}
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    LinkPlatform& Platform() const { return platform_; }
    const GisLinkState& State() const { return state_; }

private:
    friend WindowHandle GisLinkConnect(Link& link, WindowHandle ownWindow);
    friend std::int32_t SendLinkMessage(Link& link, LinkMessage message, std::uint32_t wParam);
    friend Reply GisRequest(Link& link, std::string_view commandText);

    LinkPlatform& platform_;
    GisLinkState state_;
};

WindowHandle GisLinkConnect(Link& link, WindowHandle ownWindow);
void GisExecute(Link& link, std::string_view commandText);
Reply GisRequest(Link& link, std::string_view commandText);
// True when the GIS answered 0. A step's commands run either way; TakenOver keeps the answer.
[[nodiscard]] bool GisTakeOver(Link& link);
// Whether the GIS's link window is still there; false when never linked.
bool GisLinkWindowExists(const Link& link);
void GisRelease(Link& link, ReleaseFlag flag);
// Polls WM_GISLINK_GETARG, letting the program's events run before each poll, until the GIS
// answers 0. Only GisWaitArgument calls it.
void GisPollArgument(Link& link, std::int16_t argumentNumber);

}  // namespace gislink
