#pragma once
// A LinkPlatform for tests: records every message and every command text sent, and answers
// requests, take-overs and polls from a script.

#include "gislink/link_platform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct SentMessage {
    gislink::WindowHandle window;
    std::uint32_t message;
    std::uint32_t wParam;
    std::int32_t lParam;
    bool operator==(const SentMessage&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SentMessage& m);

class RecordingLinkPlatform : public gislink::LinkPlatform {
public:
    // --- the script ---
    std::map<std::string, gislink::WindowHandle> windowsByClass;  // title must be "GIS Link"
    // Reply to a request, from its command text (UTF-8); when unset, replies are popped in order.
    std::function<std::string(const std::string& command)> replyFor;
    std::deque<std::string> replies;  // UTF-8; an empty queue answers ""
    std::int32_t takeOverAnswer = 0;
    std::deque<std::int32_t> pollAnswers;  // WM_GISLINK_GETARG; an empty queue answers 0
    std::uint32_t replyResultHighBits = 0;  // upper 16 bits of a request's result
    bool noReplyAtom = false;  // requests answered with atom 0, as a GIS that is gone answers them
    std::optional<std::int16_t> textLengthOverride;  // what TextFromAtom reports instead of the length
    std::optional<std::string> rawReplyBytes;  // ANSI bytes that replace the next reply
    std::optional<std::string> unregisterable;  // a message name registered as 0, as a full or damaged registry does

    // --- what was recorded ---
    std::vector<SentMessage> messages;
    std::vector<std::string> commands;  // executed and requested texts, UTF-8, in order
    std::vector<std::string> commandBytes;  // the same as the ANSI bytes that travelled
    std::vector<std::string> registered;
    std::vector<std::string> findClasses;
    int eventTurns = 0;
    int pollRests = 0;  // rests between two polls of a pick
    int notLinkedBoxes = 0;
    std::vector<gislink::WindowHandle> foregroundWindows;

    std::uint32_t MessageNumber(std::string_view name) const;
    // The messages of one kind ("WM_GISLINK_GETARG") in order.
    std::vector<SentMessage> MessagesNamed(std::string_view name) const;

    gislink::WindowHandle FindWindowByClass(std::string_view className, std::string_view title) override;
    // A window found by class exists; one taken off windowsByClass is gone.
    bool WindowExists(gislink::WindowHandle window) override;
    std::uint32_t RegisterMessage(std::string_view name) override;
    std::int32_t SendMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) override;
    gislink::Atom AtomFromText(std::string_view ansiText) override;
    std::int16_t TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size) override;
    void ProcessPendingEvents() override { ++eventTurns; }
    void WaitBeforeNextPoll() override { ++pollRests; }
    void ShowNotLinkedBox() override { ++notLinkedBoxes; }
    void SetForegroundWindow(gislink::WindowHandle window) override { foregroundWindows.push_back(window); }
    std::string Utf8ToAnsi(std::string_view utf8) override;
    std::string AnsiToUtf8(std::string_view ansi) override;

private:
    std::map<gislink::Atom, std::string> atoms_;
    gislink::Atom nextAtom_ = 0xC001;
};

}  // namespace testing_support
