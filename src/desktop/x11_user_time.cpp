#include "desktop/x11_user_time.h"

#include <QtGui/private/qtx11extras_p.h>

namespace desktop {

void ClaimPresentUserTime()
{
    if (!QX11Info::isPlatformX11())
        return;
    // A round trip to the server; Qt only ever moves its time forward.
    if (const quint32 now = QX11Info::getTimestamp(); now != 0)
        QX11Info::setAppTime(now);
}

}  // namespace desktop
