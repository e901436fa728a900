#include "desktop/x11_activation.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/private/qtx11extras_p.h>
#include <qpa/qwindowsysteminterface.h>

namespace desktop {

void ClaimPresentUserTime()
{
    if (!QX11Info::isPlatformX11())
        return;
    // A round trip to the server; Qt only ever moves its time forward.
    if (const quint32 now = QX11Info::getTimestamp(); now != 0)
        QX11Info::setAppTime(now);
}

void ReleaseFocusOfHiddenWindow(QWindow& window)
{
    if (QX11Info::isPlatformX11() && QGuiApplication::focusWindow() == &window)
        QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
}

}  // namespace desktop
