#pragma once
// POSIX signals as Qt signals: the handler only writes the signal's number into a pipe, and
// the event loop reads it, so whatever the signal asks for runs as an ordinary event.

#include <QObject>
#include <QSocketNotifier>

#include <initializer_list>
#include <memory>

namespace sis {

class SignalPipe final : public QObject {
    Q_OBJECT

public:
    // One at a time: it owns the handlers of these signals for as long as it lives.
    explicit SignalPipe(std::initializer_list<int> signalNumbers);
    ~SignalPipe() override;

signals:
    void raised(int signalNumber);

private:
    void Read();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace sis
