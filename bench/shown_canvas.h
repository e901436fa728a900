#pragma once
// What the benchmarks of the map window share: the canvas shown on Qt's offscreen platform, and
// the clock they read.

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>

inline double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Shows the widget at `size` and waits until the platform has exposed it.
inline void ShowExposed(QWidget& widget, QSize size)
{
    widget.resize(size);
    widget.show();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}
