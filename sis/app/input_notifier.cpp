#include "sis/app/input_notifier.h"

#include <QApplication>
#include <QTimer>

namespace sis {

InputNotifier::InputNotifier(int fd, Engine& engine)
    : engine_(engine), reader_(fd, engine), notifier_(fd, QSocketNotifier::Read)
{
    connect(&notifier_, &QSocketNotifier::activated, this, &InputNotifier::Readable);
    engine_.AddObserver(*this);
}

InputNotifier::~InputNotifier() { engine_.RemoveObserver(*this); }

// Answered from the loop, not from inside the engine's own call that started the pick.
void InputNotifier::PickStarted()
{
    QTimer::singleShot(0, this, [this] { reader_.Feed(); });
}

void InputNotifier::Readable()
{
    reader_.Read();
    if (reader_.Fd() < 0)
        notifier_.setEnabled(false);
    reader_.Feed();
    if (reader_.QuitAsked())
        QApplication::quit();
}

}  // namespace sis
