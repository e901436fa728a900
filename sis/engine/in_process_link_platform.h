#pragma once
// The link platform of a client that runs in the same process as the GIS engine: every link
// message is one call into the engine, atoms live in one table here. The wizard's tests link
// it in place of the Win32 or socket platform, with a scripted user answering the picks.

#include "gislink/link.h"
#include "gislink/link_platform.h"
#include "sis/engine/engine.h"
#include "sis/engine/scripted_user.h"
#include "winmsg/atom_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sis {

class InProcessLinkPlatform : public gislink::LinkPlatform {
public:
    struct PostedMessage {
        WindowHandle window = 0;
        std::uint32_t message = 0;
        bool operator==(const PostedMessage&) const = default;
    };

    // Installs itself as the engine's post-message hook.
    explicit InProcessLinkPlatform(Engine& engine);
    ~InProcessLinkPlatform() override;

    // Answers each poll of a waiting pick with the user's next input.
    void UseScriptedUser(ScriptedUser* user) { user_ = user; }
    // A GIS that is not running has no link window.
    void SetGisRunning(bool running) { gisRunning_ = running; }

    // Optional: each is called when the client does the thing, after it is recorded below.
    std::function<void()> onProcessPendingEvents;
    std::function<void()> onNotLinkedBox;
    std::function<void(gislink::WindowHandle)> onSetForeground;
    // Posted messages reach it when the client lets pending events run (or DeliverPostedMessages).
    std::function<void(const PostedMessage&)> onPostedMessage;

    int pendingEventRuns = 0;
    int notLinkedBoxes = 0;
    std::vector<gislink::WindowHandle> foregroundWindows;
    // Every message the engine posted, delivered or not.
    std::vector<PostedMessage> postedMessages;

    void DeliverPostedMessages();
    winmsg::AtomTable& Atoms() { return atoms_; }
    Engine& GisEngine() { return engine_; }

    gislink::WindowHandle FindWindowByClass(std::string_view className, std::string_view title) override;
    bool WindowExists(gislink::WindowHandle window) override;
    std::uint32_t RegisterMessage(std::string_view name) override;
    std::int32_t SendMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) override;
    gislink::Atom AtomFromText(std::string_view ansiText) override;
    // Reading an atom removes it: each reply is read once.
    std::int16_t TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size) override;
    void ProcessPendingEvents() override;
    void ShowNotLinkedBox() override;
    void SetForegroundWindow(gislink::WindowHandle window) override;
    std::string Utf8ToAnsi(std::string_view utf8) override;
    std::string AnsiToUtf8(std::string_view ansi) override;

private:
    std::int32_t Dispatch(std::size_t linkMessage, std::uint32_t wParam, std::int32_t lParam);
    std::optional<std::string> TakeCommand(std::uint32_t wParam);

    Engine& engine_;
    ScriptedUser* user_ = nullptr;
    bool gisRunning_ = true;
    winmsg::AtomTable atoms_;
    std::map<std::string, std::uint32_t, std::less<>> registered_;
    // The numbers of the link messages, in the order of gislink::LinkMessage.
    std::array<std::uint32_t, gislink::kLinkMessageNames.size()> linkMessages_{};
    std::vector<PostedMessage> undelivered_;
};

}  // namespace sis
