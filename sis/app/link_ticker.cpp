/*
 * Arms one single-shot timer from the server's remaining hold time whenever the event loop is
 * about to block; its timeout calls Tick.
 */
#include "sis/app/link_ticker.h"

#include "sis/app/link_server.h"

#include <QAbstractEventDispatcher>

namespace sis {

LinkTicker::LinkTicker(LinkServer& server) : server_(server)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { server_.Tick(); });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &LinkTicker::Arm);
}

void LinkTicker::Arm()
{
    const auto due = server_.TimeToNextTick();
    if (!due) {
        timer_.stop();
        return;
    }
    const int ms = static_cast<int>(due->count());
    // A timer that fires soon enough is left alone; one with 10 ms to go is restarted when 4 are
    // left.
    if (!timer_.isActive() || timer_.remainingTime() > ms)
        timer_.start(ms);
}

}  // namespace sis
