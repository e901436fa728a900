// twips_dpi_probe FILE: a window one inch by half an inch in twips (1440 x 720), shown, and the
// size Windows gives its client area in device pixels written to FILE as "WIDTH HEIGHT".

#include "desktop/widget_look.h"

#include <QApplication>
#include <QWidget>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    QWidget window;
    desktop::SetFixedTwipsSize(window, {1440, 720});
    window.show();
    QApplication::processEvents();
    RECT client{};
    if (!GetClientRect(reinterpret_cast<HWND>(window.winId()), &client))
        return 1;
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
        return 1;
    std::fprintf(out, "%ld %ld\n", client.right - client.left, client.bottom - client.top);
    return std::fclose(out) == 0 ? 0 : 1;
}
