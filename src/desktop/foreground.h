#pragma once
// The program's windows come to the front with the keyboard focus although the user's last
// input went to another program: they follow a click or key in the GIS's window, and a window
// manager that guards against windows stealing the focus would otherwise leave them behind it.

#include <QObject>
#include <QtGui/qwindowdefs.h>

class QWidget;

namespace desktop {

// Raises the window and asks for its activation; a window not shown yet comes forward when it
// is shown.
void BringForward(QWidget& window);
// The same for the program's top-level window with that native id; nothing when there is none.
void BringForwardWindow(WId id);

// While it lives, every top-level window the program shows comes forward as it is shown: each
// one answers the user's last action. Windows shown without activating (the progress strip)
// and popups stay as they are. A window that hides gives up the focus at once, so that it can
// come forward again right away.
class ForwardShownWindows : public QObject {
public:
    ForwardShownWindows();
    ~ForwardShownWindows() override;
    ForwardShownWindows(const ForwardShownWindows&) = delete;
    ForwardShownWindows& operator=(const ForwardShownWindows&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace desktop
