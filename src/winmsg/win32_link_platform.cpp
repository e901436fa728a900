#include "winmsg/win32_link_platform.h"

#include "codepage/win32_conversion.h"
#include "winmsg/win32_handle.h"
#include "winmsg/win32_patient_send.h"

#include <windows.h>

#include <string_view>

namespace winmsg {
namespace {

// The GIS's atom library: texts under 16-bit global atoms, shared by every process that loads it.
using AtomFromTextFunction = WORD(WINAPI*)(LPCSTR text);
using TextFromAtomFunction = SHORT(WINAPI*)(WORD atom, LPSTR buffer, SHORT size);

constexpr char kNotLinkedText[] = "No Gis session linked";

// Gives the number followed by the system's text, or just "error 126" when the system has no text
// for it. System messages end in a line break, which is trimmed so that the result can stand
// inside a sentence.
std::string SystemMessage(DWORD error)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores the address of its own buffer here,
    // hence the cast. On failure the pointer stays null and the length is 0, which the view and
    // LocalFree both accept.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring_view message(text, length);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.remove_suffix(1);
    std::string utf8 = codepage::BytesFromWide(CP_UTF8, message);
    // Freed only after the conversion, because message is a view into this buffer.
    LocalFree(text);
    return "error " + std::to_string(error) + (utf8.empty() ? "" : ": " + utf8);
}

// Set by the mouse hook of a long rest; the hook runs on the thread that rests.
thread_local bool tMouseTouched = false;

LRESULT CALLBACK NoteMouse(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION)
        tMouseTouched = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Rests up to `milliseconds`, ending at the first mouse event anywhere on the desktop (the hand
// on its way to a click) or at the program's own next message, so that its windows are not kept
// waiting; only a message that arrives during the rest ends it, not one already seen. True when
// the mouse ended it. The hook lives only while the thread waits here, so the system's mouse
// never waits for this program at work.
bool RestUntilMouseOrMessage(DWORD milliseconds)
{
    tMouseTouched = false;
    const HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, NoteMouse, GetModuleHandleA(nullptr), 0);
    MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, 0);
    if (hook != nullptr) {
        // The system waits for the hook's answer to an event that came: it is given first.
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        UnhookWindowsHookEx(hook);
    }
    return tMouseTouched;
}

}  // namespace

// Keeps the module and the two functions found in it together: the pointers are valid only while
// the module stays loaded.
struct Win32LinkPlatform::AtomLibrary {
    HMODULE module = nullptr;
    AtomFromTextFunction atomFromText = nullptr;
    TextFromAtomFunction textFromAtom = nullptr;

    ~AtomLibrary()
    {
        if (module != nullptr)
            FreeLibrary(module);
    }
};

Win32LinkPlatform::Win32LinkPlatform() : Win32LinkPlatform(Options{}) {}

Win32LinkPlatform::Win32LinkPlatform(Options options)
    : options_(std::move(options)), patientSend_(std::make_unique<PatientSend>())
{
    if (!options_.showNotLinkedBox)
        options_.showNotLinkedBox = [this] {
            MessageBoxA(nullptr, kNotLinkedText, options_.applicationTitle.c_str(), MB_OK);
        };
    if (!options_.explainNoAtomLibrary)
        options_.explainNoAtomLibrary = [this](const std::string& reason) {
            const std::string text = Utf8ToAnsi(reason);
            MessageBoxA(nullptr, text.c_str(), options_.applicationTitle.c_str(), MB_OK | MB_ICONEXCLAMATION);
        };
    if (!options_.processPendingEvents)
        options_.processPendingEvents = [] {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    // The program's own loop must still see it.
                    PostQuitMessage(static_cast<int>(message.wParam));
                    return;
                }
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        };

    auto library = std::make_unique<AtomLibrary>();
    const std::wstring name = codepage::WideFromBytes(CP_UTF8, options_.atomLibrary);
    library->module = LoadLibraryW(name.c_str());
    if (library->module == nullptr) {
        missingReason_ = options_.atomLibrary + " could not be loaded (" + SystemMessage(GetLastError()) +
                         "); the GIS's folder must be on the PATH.";
        return;
    }
    library->atomFromText = reinterpret_cast<AtomFromTextFunction>(
        reinterpret_cast<void*>(GetProcAddress(library->module, "AtomFromText")));
    library->textFromAtom = reinterpret_cast<TextFromAtomFunction>(
        reinterpret_cast<void*>(GetProcAddress(library->module, "TextFromAtom")));
    if (library->atomFromText == nullptr || library->textFromAtom == nullptr) {
        missingReason_ = options_.atomLibrary + " has no " +
                         (library->atomFromText == nullptr ? "AtomFromText" : "TextFromAtom") + " entry.";
        return;
    }
    library_ = std::move(library);
}

Win32LinkPlatform::~Win32LinkPlatform() = default;

bool Win32LinkPlatform::AtomLibraryLoaded() const { return library_ != nullptr; }

void Win32LinkPlatform::AskWhenSilent(std::chrono::milliseconds patience, std::function<bool()> waitOn)
{
    patientSend_->SetPatience(patience, std::move(waitOn));
}

gislink::WindowHandle Win32LinkPlatform::FindWindowByClass(std::string_view className, std::string_view title)
{
    if (!library_) {
        if (!explained_) {
            // Set before the callback runs: a message box dispatches messages, and a search
            // started from one of them must not explain a second time.
            explained_ = true;
            options_.explainNoAtomLibrary(missingReason_);
        }
        return 0;
    }
    return ToWindowHandle(FindWindowA(std::string(className).c_str(), std::string(title).c_str()));
}

std::uint32_t Win32LinkPlatform::RegisterMessage(std::string_view name)
{
    return RegisterWindowMessageA(std::string(name).c_str());
}

std::int32_t Win32LinkPlatform::SendMessageTo(gislink::WindowHandle window, std::uint32_t message,
                                              std::uint32_t wParam, std::int32_t lParam)
{
    if (window == 0)
        return 0;
    // The link's numbers are 32-bit: wParam widens unsigned, lParam signed, the answer is cut back.
    const auto w = static_cast<WPARAM>(wParam);
    const auto l = static_cast<LPARAM>(lParam);
    const LRESULT result = patientSend_->Patient() ? patientSend_->Send(ToHwnd(window), message, w, l).value_or(0)
                                                   : SendMessageA(ToHwnd(window), message, w, l);
    return static_cast<std::int32_t>(result);
}

gislink::Atom Win32LinkPlatform::AtomFromText(std::string_view ansiText)
{
    if (!library_)
        return 0;
    // A string_view need not end in a NUL, which the library's LPCSTR needs, so the text is copied
    // first.
    const std::string terminated(ansiText);
    return library_->atomFromText(terminated.c_str());
}

std::int16_t Win32LinkPlatform::TextFromAtom(gislink::Atom atom, char* buffer, std::int16_t size)
{
    // When this returns 0 the buffer has not been touched, not even with a terminator.
    if (!library_ || size <= 0)
        return 0;
    return library_->textFromAtom(atom, buffer, size);
}

void Win32LinkPlatform::ProcessPendingEvents() { options_.processPendingEvents(); }

void Win32LinkPlatform::WaitBeforeNextPoll()
{
    const std::chrono::milliseconds rest = pace_.Rest(GetTickCount(), [] {
        LASTINPUTINFO input{sizeof input, 0};
        // Unknown, it counts as input now: the short rest, as before the pace followed the user.
        return GetLastInputInfo(&input) ? input.dwTime : GetTickCount();
    });
    const auto milliseconds = static_cast<DWORD>(rest.count());
    if (rest <= gislink::PollPace::kActiveRest) {
        // A plain sleep: the program's own events wait at most this long for the next turn, and
        // a message left in the queue can never turn the wait into a spin.
        Sleep(milliseconds);
        return;
    }
    if (RestUntilMouseOrMessage(milliseconds))
        pace_.NoteInput(GetTickCount());
}

void Win32LinkPlatform::ShowNotLinkedBox() { options_.showNotLinkedBox(); }

bool Win32LinkPlatform::WindowExists(gislink::WindowHandle window) { return ::IsWindow(ToHwnd(window)) != FALSE; }

void Win32LinkPlatform::SetForegroundWindow(gislink::WindowHandle window) { ::SetForegroundWindow(ToHwnd(window)); }

std::string Win32LinkPlatform::Utf8ToAnsi(std::string_view utf8)
{
    return codepage::BytesFromWide(CP_ACP, codepage::WideFromBytes(CP_UTF8, utf8));
}

std::string Win32LinkPlatform::AnsiToUtf8(std::string_view ansi)
{
    return codepage::BytesFromWide(CP_UTF8, codepage::WideFromBytes(CP_ACP, ansi));
}

}  // namespace winmsg
