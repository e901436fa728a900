/*
 * Plays the user's part in modal dialogs whose own event loops would otherwise hold up the test.
 * AnswerModals takes the first step off its queue, arms itself again with the rest and only then
 * runs the step, since answering one dialog can bring up the next. The other functions build such
 * steps, which check the dialog's object name and then press keys or OK.
 */
#include "dialog_answers.h"

#include "support/modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace capture_test {

void AnswerModals(std::deque<ModalStep> steps)
{
    if (steps.empty())
        return;
    testing_support::OnNextModal([steps = std::move(steps)](QWidget& modal) mutable {
        ModalStep step = std::move(steps.front());
        steps.pop_front();
        // The next one can only come once this one has been answered.
        AnswerModals(std::move(steps));
        step(modal);
    });
}

// The pointer is kept until the step runs, so the list it points to must live that long.
ModalStep ChooseLocation(int code, QStringList* announced)
{
    return [code, announced](QWidget& modal) {
        ASSERT_EQ(modal.objectName(), QStringLiteral("frmEndPointLocation"));
        if (announced != nullptr)
            *announced << modal.findChild<QLabel*>(QStringLiteral("lblEndPointNo"))->text();
        auto* list = modal.findChild<QComboBox*>(QStringLiteral("cboLocation"));
        auto* ok = modal.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        EXPECT_FALSE(ok->isEnabled()) << "OK before an entry is chosen";
        // The selection starts empty, so the first Down reaches entry 0: code 2 takes three
        // presses.
        for (int k = 0; k <= code; ++k)
            QTest::keyClick(list, Qt::Key_Down);
        ok->click();
    };
}

ModalStep CancelLocation(QStringList* announced)
{
    return [announced](QWidget& modal) {
        ASSERT_EQ(modal.objectName(), QStringLiteral("frmEndPointLocation"));
        if (announced != nullptr)
            *announced << modal.findChild<QLabel*>(QStringLiteral("lblEndPointNo"))->text();
        QTest::keyClick(&modal, Qt::Key_Escape);
    };
}

ModalStep TypeElevation(const QString& keys)
{
    return [keys](QWidget& modal) {
        ASSERT_EQ(modal.objectName(), QStringLiteral("frmInputZ"));
        QTest::keyClicks(modal.findChild<QLineEdit*>(QStringLiteral("txtInputZ")), keys);
        modal.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    };
}

}  // namespace capture_test
