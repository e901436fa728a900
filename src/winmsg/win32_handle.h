#pragma once
// Window handles between user32 and the link: only the low 32 bits of an HWND are significant,
// and a 32-bit handle widens sign-extended (as LongToHandle does), so both directions are exact.

#include "gislink/link_platform.h"

#include <windows.h>

#include <cstdint>

namespace winmsg {

inline HWND ToHwnd(gislink::WindowHandle window)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<std::int32_t>(window)));
}

inline gislink::WindowHandle ToWindowHandle(HWND window)
{
    return static_cast<gislink::WindowHandle>(reinterpret_cast<UINT_PTR>(window));
}

}  // namespace winmsg
