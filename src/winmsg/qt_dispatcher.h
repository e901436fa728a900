#pragma once
// Runs an endpoint's messages on the Qt event loop: the endpoint's fd, watched by a
// QSocketNotifier, dispatches whenever it is readable. The core target stays free of Qt.

#include <QSocketNotifier>

namespace winmsg {

class Endpoint;

class QtDispatcher {
public:
    explicit QtDispatcher(Endpoint& endpoint);

private:
    QSocketNotifier notifier_;
};

}  // namespace winmsg
