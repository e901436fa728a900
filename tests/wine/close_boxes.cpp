// close_boxes FILE: waits for a visible top-level window with each title FILE lists (UTF-8, one a
// line) in turn, up to 60 s each, says which it found and closes it. Ends 0 when every one came,
// 1 when one did not. The titles come in a file, not as arguments: Wine decodes a command line
// by the Unix locale, which may not be a UTF-8 one. For the package test, which runs the program
// in a prefix of its own where no other window has those titles. Linked static: it runs where no
// runtime DLLs are on the PATH.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

HWND FindTopLevel(const std::wstring& title)
{
    struct Search {
        const std::wstring* title;
        HWND found = nullptr;
    } search{&title};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (*s.title == text && IsWindowVisible(window)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 2) {
        std::printf("usage: close_boxes FILE\n");
        return 2;
    }
    std::ifstream file(arguments[1], std::ios::binary);
    if (!file) {
        std::printf("close_boxes: cannot read the titles\n");
        return 2;
    }
    std::string title;
    int titles = 0;
    while (std::getline(file, title)) {
        ++titles;
        std::wstring wide(title.size(), L'\0');
        wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, title.data(), static_cast<int>(title.size()),
                                                            wide.data(), static_cast<int>(wide.size()))));
        HWND window = nullptr;
        for (int tries = 0; tries < 600 && window == nullptr; ++tries) {
            window = FindTopLevel(wide);
            if (window == nullptr)
                Sleep(100);
        }
        if (window == nullptr) {
            std::printf("no window titled %s\n", title.c_str());
            return 1;
        }
        std::printf("closed the window titled %s\n", title.c_str());
        std::fflush(stdout);
        PostMessageW(window, WM_CLOSE, 0, 0);
        // The next box may have the same title: wait for this one to go first.
        for (int tries = 0; tries < 100 && IsWindow(window); ++tries)
            Sleep(100);
    }
    if (titles == 0) {
        std::printf("close_boxes: no titles given\n");
        return 2;
    }
    return 0;
}
