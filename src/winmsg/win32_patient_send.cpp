#include "winmsg/win32_patient_send.h"

#include <algorithm>
#include <vector>

namespace winmsg {

// One message in flight. Freed by its answer once given up (the answer may come long after the
// call returned, or never), otherwise by the call.
struct PatientSend::Pending {
    PatientSend* owner;
    HWND window;
    bool answered = false;
    bool givenUp = false;
    LRESULT result = 0;
};

PatientSend::~PatientSend()
{
    // Answers still to come find no owner.
    for (Pending* pending : givenUp_)
        pending->owner = nullptr;
}

void PatientSend::SetPatience(std::chrono::milliseconds patience, std::function<bool()> waitOn)
{
    patience_ = patience;
    waitOn_ = std::move(waitOn);
}

void CALLBACK PatientSend::Answered(HWND, UINT, ULONG_PTR data, LRESULT result)
{
    auto* pending = reinterpret_cast<Pending*>(data);
    pending->answered = true;
    pending->result = result;
    if (!pending->givenUp)
        return;
    // The GIS answers again: calls to it go out as before.
    if (PatientSend* owner = pending->owner)
        std::erase(owner->givenUp_, pending);
    delete pending;
}

std::optional<LRESULT> PatientSend::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::ranges::any_of(givenUp_, [window](const Pending* given) { return given->window == window; }))
        return std::nullopt;
    auto* pending = new Pending{this, window};
    if (!SendMessageCallbackA(window, message, wParam, lParam, Answered, reinterpret_cast<ULONG_PTR>(pending))) {
        delete pending;
        return std::nullopt;
    }
    // The answer comes as a callback while this thread looks at its sent messages, which also
    // serves what other threads and processes send it meanwhile, as SendMessage's own wait does;
    // the program's posted messages and input wait for the call's end.
    constexpr std::chrono::milliseconds kLookForTheWindow{100};
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + patience_;
    MSG ignored;
    // A window of this thread has answered already: its procedure and the callback ran inside
    // the send.
    while (!pending->answered) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left > std::chrono::milliseconds{0}) {
            const DWORD woke = MsgWaitForMultipleObjectsEx(
                0, nullptr, static_cast<DWORD>(std::min(left, kLookForTheWindow).count() + 1), QS_SENDMESSAGE,
                MWMO_INPUTAVAILABLE);
            PeekMessageA(&ignored, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            // Whether the GIS is still there is asked only of a wait that met nothing: a GIS
            // that ended answers nothing.
            if (!pending->answered && woke == WAIT_TIMEOUT && !IsWindow(window))
                break;
            continue;
        }
        PeekMessageA(&ignored, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (pending->answered || !IsWindow(window))
            break;
        // Silent all this while: wait on, or give the call up. The question's own loop may take
        // the answer meanwhile.
        if (waitOn_()) {
            deadline = Clock::now() + patience_;
            continue;
        }
        if (pending->answered)
            break;
        pending->givenUp = true;
        givenUp_.push_back(pending);
        return std::nullopt;
    }
    if (!pending->answered) {
        // A window that went may still answer (with 0) when its thread ends: the answer frees it.
        pending->givenUp = true;
        pending->owner = nullptr;
        return std::nullopt;
    }
    const LRESULT result = pending->result;
    delete pending;
    return result;
}

}  // namespace winmsg
