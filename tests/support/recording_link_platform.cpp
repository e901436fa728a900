/*
 * Stands in for the window-messaging system with plain containers. Registering a name gives it a
 * number, sending a message logs it and picks the scripted answer by that number, and texts travel
 * as atoms kept in a map. A command's text must therefore be stored with AtomFromText before the
 * message carrying its atom is sent. Text is CP932 while it travels and UTF-8 in the script and in
 * the readable record.
 */
#include "support/recording_link_platform.h"

#include "codepage/cp932.h"
#include "gislink/link.h"

#include <algorithm>
#include <cstring>
#include <iomanip>

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const SentMessage& m)
{
    // Back to decimal at the end, or the stream would print later numbers in hex.
    return out << "{window " << m.window << ", message 0x" << std::hex << m.message << ", wParam 0x" << m.wParam
               << ", lParam 0x" << m.lParam << std::dec << "}";
}

std::uint32_t RecordingLinkPlatform::MessageNumber(std::string_view name) const
{
    const auto it = std::find(registered.begin(), registered.end(), name);
    // The number follows from the position in `registered`: the first name gets 0xC100, the third
    // 0xC102. Erasing or reordering entries would renumber names already handed out.
    return it == registered.end() ? 0 : 0xC100 + static_cast<std::uint32_t>(it - registered.begin());
}

std::vector<SentMessage> RecordingLinkPlatform::MessagesNamed(std::string_view name) const
{
    std::vector<SentMessage> out;
    const std::uint32_t number = MessageNumber(name);
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(out),
                 [number](const SentMessage& m) { return m.message == number; });
    return out;
}

gislink::WindowHandle RecordingLinkPlatform::FindWindowByClass(std::string_view className, std::string_view title)
{
    findClasses.emplace_back(className);
    const auto it = windowsByClass.find(std::string(className));
    return it != windowsByClass.end() && title == gislink::kLinkWindowTitle ? it->second : 0;
}

bool RecordingLinkPlatform::WindowExists(gislink::WindowHandle window)
{
    return window != 0 && std::any_of(windowsByClass.begin(), windowsByClass.end(),
                                      [window](const auto& entry) { return entry.second == window; });
}

std::uint32_t RecordingLinkPlatform::RegisterMessage(std::string_view name)
{
    if (std::find(registered.begin(), registered.end(), name) == registered.end())
        registered.emplace_back(name);
    // The refused name is still entered in the list, so the names after it keep distinct numbers;
    // only the caller sees 0.
    return unregisterable == name ? 0 : MessageNumber(name);
}

std::int32_t RecordingLinkPlatform::SendMessageTo(gislink::WindowHandle window, std::uint32_t message,
                                                  std::uint32_t wParam, std::int32_t lParam)
{
    messages.push_back({window, message, wParam, lParam});
    // Looks up the text behind the atom in wParam and records it in both encodings, so `commands`
    // and `commandBytes` stay the same length and in step.
    const auto command = [&] {
        const std::string bytes = atoms_[static_cast<gislink::Atom>(wParam)];
        commandBytes.push_back(bytes);
        commands.push_back(AnsiToUtf8(bytes));
        return commands.back();
    };
    if (message == MessageNumber("WM_GISLINK_EXECUTE")) {
        command();
        return 0;
    }
    if (message == MessageNumber("WM_GISLINK_REQUEST")) {
        const std::string text = command();
        std::string reply;
        // `replyFor` wins over the queue, which then stays untouched.
        if (replyFor) {
            reply = replyFor(text);
        } else if (!replies.empty()) {
            reply = replies.front();
            replies.pop_front();
        }
        std::string bytes = Utf8ToAnsi(reply);
        // Replaces one reply only, and the scripted reply it displaces has already been used up.
        if (rawReplyBytes) {
            bytes = *rawReplyBytes;
            rawReplyBytes.reset();
        }
        // The atom fills the low 16 bits: atom 0xC002 with high bits 0x10000 gives 0x1C002.
        return static_cast<std::int32_t>(replyResultHighBits | (noReplyAtom ? 0 : AtomFromText(bytes)));
    }
    if (message == MessageNumber("WM_GISLINK_TAKEOVER"))
        return takeOverAnswer;
    if (message == MessageNumber("WM_GISLINK_GETARG")) {
        if (pollAnswers.empty())
            return 0;
        const std::int32_t answer = pollAnswers.front();
        pollAnswers.pop_front();
        return answer;
    }
    return 0;
}

gislink::Atom RecordingLinkPlatform::AtomFromText(std::string_view ansiText)
{
    const gislink::Atom atom = nextAtom_++;
    atoms_[atom] = std::string(ansiText);
    return atom;
}

std::int16_t RecordingLinkPlatform::TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size)
{
    const std::string& text = atoms_[atom];
    const auto length = static_cast<std::int16_t>(std::min<size_t>(text.size(), static_cast<size_t>(size)));
    std::memcpy(buffer, text.data(), static_cast<size_t>(length));
    // Copies at most `size` bytes and adds no terminating zero. The override changes only the
    // reported length, so a test can report one that disagrees with the bytes copied.
    return textLengthOverride.value_or(length);
}

std::string RecordingLinkPlatform::Utf8ToAnsi(std::string_view utf8) { return codepage::Utf8ToCp932(utf8); }
std::string RecordingLinkPlatform::AnsiToUtf8(std::string_view ansi) { return codepage::Cp932ToUtf8(ansi); }

}  // namespace testing_support
