/*
 * Runs an action on the next modal window by polling from the event loop with single-shot timers,
 * so the caller can go on to open that window and block in it.
 */
#include "support/modal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

constexpr int kPollMs = 10;
constexpr int kGiveUpMs = 5000;

void Poll(QPointer<QWidget> before, std::function<void(QWidget&)> action, int waited)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != before && modal->isVisible()) {
        action(*modal);
        return;
    }
    // Counts nominal 10 ms steps, not clock time: 500 retries end the wait.
    if (waited >= kGiveUpMs) {
        ADD_FAILURE() << "no modal window came up";
        return;
    }
    QTimer::singleShot(kPollMs, [before, action = std::move(action), waited] { Poll(before, action, waited + kPollMs); });
}

}  // namespace

void OnNextModal(std::function<void(QWidget& modal)> action)
{
    // Noted before any timer fires, so an action can wait for a second dialog over its own.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [before, action = std::move(action)] { Poll(before, action, 0); });
}

}  // namespace testing_support
