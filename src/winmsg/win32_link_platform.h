#pragma once
// The link client's platform on Windows: windows and messages through user32, the texts through
// the GIS's own atom library (GLCORE32.DLL, which comes with the GIS and is loaded at run time),
// and the system's ANSI code page for the bytes. The boxes and the program's own event turns can
// be handed in: a Qt program gives its own, tests give recorders (a real box waits for a user).

#include "gislink/link_platform.h"
#include "gislink/poll_pace.h"

#include <functional>
#include <memory>
#include <string>

namespace winmsg {

class PatientSend;

class Win32LinkPlatform final : public gislink::LinkPlatform {
public:
    struct Options {
        // A name LoadLibrary searches for (the program's folder first), or a path.
        std::string atomLibrary = "GLCORE32.DLL";
        std::string applicationTitle = "SORV";
        // Default: MessageBoxA with "No Gis session linked", OK, no icon, the application title.
        std::function<void()> showNotLinkedBox;
        // Why the link cannot work without the atom library, said once, at the first window
        // search. Default: MessageBoxA with an exclamation mark.
        std::function<void(const std::string& reason)> explainNoAtomLibrary;
        // Default: dispatches the thread's queued messages.
        std::function<void()> processPendingEvents;
    };

    Win32LinkPlatform();
    explicit Win32LinkPlatform(Options options);
    ~Win32LinkPlatform() override;
    Win32LinkPlatform(const Win32LinkPlatform&) = delete;
    Win32LinkPlatform& operator=(const Win32LinkPlatform&) = delete;

    bool AtomLibraryLoaded() const;

    // A GIS silent for `patience` while the program waits on its answer (stopped or hung, its
    // window still there) is asked about: `waitOn` true waits on, false gives the call up, which
    // then answers 0 (win32_patient_send.h). Not called: no limit.
    void AskWhenSilent(std::chrono::milliseconds patience, std::function<bool()> waitOn);

    // Without the atom library no window is ever found, so the link stays not linked.
    gislink::WindowHandle FindWindowByClass(std::string_view className, std::string_view title) override;
    bool WindowExists(gislink::WindowHandle window) override;
    std::uint32_t RegisterMessage(std::string_view name) override;
    std::int32_t SendMessageTo(gislink::WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) override;

    gislink::Atom AtomFromText(std::string_view ansiText) override;
    std::int16_t TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size) override;

    void ProcessPendingEvents() override;
    // A GIS on Windows answers each poll at once; without a pause the wizard would wake it
    // thousands of times a second while the user thinks. The pause follows the user's last input
    // (PollPace): short while the mouse or keys are in use, longer when they have been left alone.
    void WaitBeforeNextPoll() override;
    void ShowNotLinkedBox() override;
    void SetForegroundWindow(gislink::WindowHandle window) override;

    // UTF-8 -> UTF-16 -> CP_ACP and back; what the code page cannot hold becomes "?".
    std::string Utf8ToAnsi(std::string_view utf8) override;
    std::string AnsiToUtf8(std::string_view ansi) override;

private:
    struct AtomLibrary;

    Options options_;
    std::unique_ptr<AtomLibrary> library_;  // null when it could not be loaded
    std::unique_ptr<PatientSend> patientSend_;
    std::string missingReason_;
    bool explained_ = false;
    gislink::PollPace pace_;
};

}  // namespace winmsg
