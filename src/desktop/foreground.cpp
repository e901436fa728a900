#include "desktop/foreground.h"

#include "desktop/x11_activation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace desktop {
namespace {

bool ComesForwardWhenShown(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

}  // namespace

void BringForward(QWidget& window)
{
    // The request carries the present time: the user's last input, in the GIS, came before it.
    ClaimPresentUserTime();
    // Made now, so that Qt holds the activation of a window not mapped yet until it is.
    window.winId();
    window.raise();
    window.activateWindow();
}

void BringForwardWindow(WId id)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->internalWinId() == id && id != 0) {
            BringForward(*window);
            return;
        }
    }
}

ForwardShownWindows::ForwardShownWindows() { QCoreApplication::instance()->installEventFilter(this); }

ForwardShownWindows::~ForwardShownWindows() { QCoreApplication::instance()->removeEventFilter(this); }

bool ForwardShownWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the program passes here (the link's polls among them): the type first.
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    // A spontaneous show or hide is the window system's (a window restored or minimised), not
    // the program's.
    if (event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow())
        return false;
    if (event->type() == QEvent::Show && ComesForwardWhenShown(*window))
        BringForward(*window);
    else if (event->type() == QEvent::Hide && window->windowHandle() != nullptr)
        ReleaseFocusOfHiddenWindow(*window->windowHandle());
    return false;
}

}  // namespace desktop
