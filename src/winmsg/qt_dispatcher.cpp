/*
 * Runs Dispatch() whenever the endpoint's descriptor turns readable; the endpoint is held by
 * reference and must outlive the dispatcher.
 */
#include "winmsg/qt_dispatcher.h"

#include "winmsg/endpoint.h"

namespace winmsg {

QtDispatcher::QtDispatcher(Endpoint& endpoint) : notifier_(endpoint.EventFd(), QSocketNotifier::Read)
{
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [&endpoint] { endpoint.Dispatch(); });
}

}  // namespace winmsg
