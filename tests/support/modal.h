#pragma once
// Acting on a modal window from inside its own loop: the action runs once the next modal window
// is up (or fails the test when none comes).

#include <functional>

class QWidget;

namespace testing_support {

// Only one may wait at a time; an action may itself wait for the modal window it opens.
void OnNextModal(std::function<void(QWidget& modal)> action);

}  // namespace testing_support
