#pragma once
// Windows only: bytes of a code page to UTF-16 and back through the system's own tables, for the
// dataset's code page 932 here and for the link's ANSI code page in the Win32 link platform.

#include <windows.h>

#include <string>
#include <string_view>

namespace codepage {

inline std::wstring WideFromBytes(UINT codePage, std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// What the code page cannot hold becomes "?"; UTF-8 holds everything and takes no default.
inline std::string BytesFromWide(UINT codePage, std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const char* defaultChar = codePage == CP_UTF8 ? nullptr : "?";
    const int size = static_cast<int>(wide.size());
    std::string bytes(
        static_cast<size_t>(WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, defaultChar, nullptr)), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), static_cast<int>(bytes.size()), defaultChar,
                        nullptr);
    return bytes;
}

}  // namespace codepage
