/*
 * Makes a hidden window with one push button and turns the click messages it receives into calls
 * of a stored callback. The constructor passes the object's address to the window and replaces the
 * button's procedure with its own. A BM_CLICK sent to the window goes on to the button, whose
 * procedure turns it into a WM_COMMAND for the window, so each route ends at the same callback.
 * The object must be destroyed on the thread that made it, since DestroyWindow works only there.
 */
#include "winmsg/win32_link_window.h"

#include "winmsg/win32_handle.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace winmsg {
namespace {

constexpr char kWindowClass[] = "SorvantaLinkWindow";
constexpr char kButtonCaption[] = "cmdListCaps";
// The button's own procedure, kept on the button while it is subclassed.
constexpr char kButtonProcedureProperty[] = "SorvantaButtonProcedure";

}  // namespace

struct Win32LinkWindow::Procedures {
    static LRESULT CALLBACK Window(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // lpCreateParams is the last argument of CreateWindowExA, the object itself. Messages that
        // arrive before this one find a null pointer, which is why self is tested below.
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<Win32LinkWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        switch (message) {
        case WM_COMMAND:
            // The window has one button: any BN_CLICKED is its click, whether the button sent it or
            // the GIS did without knowing the button's id.
            if (HIWORD(wParam) == BN_CLICKED) {
                // Without an object or a callback the click is still answered with 0 and has no
                // effect.
                if (self != nullptr && self->onClick_)
                    self->onClick_();
                return 0;
            }
            break;
        case BM_CLICK:
            if (self != nullptr)
                return SendMessageA(ToHwnd(self->button_), BM_CLICK, 0, 0);
            return 0;
        default:
            break;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    // A button's own BM_CLICK presses and releases it with the mouse and may fail while its window
    // is not active, which the hidden link window never is: the click goes to the parent directly.
    static LRESULT CALLBACK Button(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Read before WM_NCDESTROY removes the property, so that the last message still reaches
        // the original procedure.
        const auto original = reinterpret_cast<WNDPROC>(GetPropA(button, kButtonProcedureProperty));
        if (message == BM_CLICK) {
            // The id goes in the low word and BN_CLICKED (0) in the high word, so button 1 gives a
            // wParam of 1. Since this is a send, the callback has finished before the BM_CLICK is
            // answered.
            SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return 0;
        }
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
            RemovePropA(button, kButtonProcedureProperty);
        }
        return CallWindowProcA(original, button, message, wParam, lParam);
    }
};

Win32LinkWindow::Win32LinkWindow(std::string_view caption, std::function<void()> onClick)
    : onClick_(std::move(onClick))
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Procedures::Window;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    // A class that already exists is accepted, so a process can make more than one of these
    // windows.
    if (RegisterClassExA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("the link window's class could not be registered");

    const std::string title(caption);
    const HWND window = CreateWindowExA(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                        CW_USEDEFAULT, 240, 120, nullptr, nullptr, instance, this);
    if (window == nullptr)
        throw std::runtime_error("the link window could not be made (error " + std::to_string(GetLastError()) + ")");
    const HWND button = CreateWindowExA(0, "BUTTON", kButtonCaption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8, 8, 120,
                                        32, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), instance,
                                        nullptr);
    // A constructor that throws gets no destructor call, so the window has to be destroyed here.
    if (button == nullptr) {
        DestroyWindow(window);
        throw std::runtime_error("the link window's button could not be made");
    }
    // The property must be set before the procedure is replaced, because the new procedure looks
    // up the original for each message and would otherwise call a null one.
    SetPropA(button, kButtonProcedureProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrA(button, GWLP_WNDPROC)));
    SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedures::Button));
    window_ = ToWindowHandle(window);
    button_ = ToWindowHandle(button);
}

Win32LinkWindow::~Win32LinkWindow()
{
    const HWND window = ToHwnd(window_);
    // Cleared first, so that messages sent during the destruction no longer reach this object. The
    // button is destroyed along with its parent.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

void Win32LinkWindow::OnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

}  // namespace winmsg
