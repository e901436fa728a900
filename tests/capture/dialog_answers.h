#pragma once
// The capture dialogs a click in the GIS opens, answered as the user does from inside their own
// loops, in order: the location dialog and the elevation dialog.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

namespace capture_test {

using ModalStep = std::function<void(QWidget& modal)>;

// Each step runs on the next modal window to come, the first on the first.
void AnswerModals(std::deque<ModalStep> steps);
// The location dialog: the entry of that code chosen with the keyboard, then OK. The number the
// dialog announced is added to `announced` when given.
ModalStep ChooseLocation(int code, QStringList* announced = nullptr);
ModalStep CancelLocation(QStringList* announced = nullptr);
// The elevation dialog: the keys typed into its box, then OK.
ModalStep TypeElevation(const QString& keys);

// The visible top-level window of that name; nullptr when there is none.
template <class Window>
Window* ShownWindow(const char* name)
{
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String(name))
            return dynamic_cast<Window*>(window);
    return nullptr;
}

}  // namespace capture_test
