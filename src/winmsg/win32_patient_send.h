#pragma once
// Windows only: a message sent to the GIS's window whose answer is waited for a bounded while at a
// time. A GIS that is stopped or hung never answers a plain SendMessage, and the program would
// wait for ever with no window of its own painted. Past `patience`, `waitOn` is asked: true waits
// on, false gives the call up. A call given up leaves its message with the GIS (it cannot be taken
// back); later calls to that window fail at once until the GIS answers that message, so one step
// asks once.

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace winmsg {

class PatientSend {
public:
    PatientSend() = default;
    ~PatientSend();
    PatientSend(const PatientSend&) = delete;
    PatientSend& operator=(const PatientSend&) = delete;

    // patience 0 or no waitOn: no limit (the caller sends plainly).
    void SetPatience(std::chrono::milliseconds patience, std::function<bool()> waitOn);
    bool Patient() const { return patience_ > std::chrono::milliseconds{0} && waitOn_; }

    // The GIS's answer; nullopt when the call was given up, or the window went, or the
    // message could not be sent.
    std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Pending;
    static void CALLBACK Answered(HWND window, UINT message, ULONG_PTR data, LRESULT result);

    std::chrono::milliseconds patience_{0};
    std::function<bool()> waitOn_;
    // The calls given up whose answer has not come yet: their windows get no more calls.
    std::vector<Pending*> givenUp_;
};

}  // namespace winmsg
