#pragma once
// Gives the link server its ticks on the Qt event loop: whenever the loop is about to sleep
// while a poll's answer is held back, a timer is set for the moment it is due.

#include <QObject>
#include <QTimer>

namespace sis {

class LinkServer;

class LinkTicker final : public QObject {
    Q_OBJECT

public:
    // Needs the application's event dispatcher, so it is made after the QApplication.
    explicit LinkTicker(LinkServer& server);

private:
    void Arm();

    LinkServer& server_;
    QTimer timer_;
};

}  // namespace sis
