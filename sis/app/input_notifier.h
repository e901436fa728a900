#pragma once
// The map window's GIS with its user's actions also read from a descriptor, as the headless
// GIS reads them: on the Qt event loop, each action answering the next pick.

#include "sis/app/user_input_reader.h"

#include <QObject>
#include <QSocketNotifier>

namespace sis {

class InputNotifier final : public QObject, private EngineObserver {
public:
    InputNotifier(int fd, Engine& engine);
    ~InputNotifier() override;

private:
    void PickStarted() override;
    void Readable();

    Engine& engine_;
    UserInputReader reader_;
    QSocketNotifier notifier_;
};

}  // namespace sis
