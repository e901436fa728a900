// Qt's own texts as the user reads them: the buttons of the boxes and of the save dialog.

#include "desktop/qt_desktop.h"
#include "desktop/qt_japanese.h"

#include "support/modal.h"
#include "support/qt_windows.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QStringList ButtonTexts(const QList<QAbstractButton*>& buttons)
{
    QStringList texts;
    for (const QAbstractButton* button : buttons)
        texts << button->text();
    // Button order differs between platforms' layouts, so the texts are sorted by character code.
    // The expected lists must be written in that order too: い comes before は, and キ before 保.
    texts.sort();
    return texts;
}

TEST(QtJapanese, TheBoxesAndTheSaveDialogSpeakJapanese)
{
    testing_support::EnsureQtApplication();
    // Installed before the first box opens, so that the buttons are created with the translated
    // texts.
    ASSERT_TRUE(desktop::InstallQtJapanese());
    desktop::QtDesktop desktop;

    const struct {
        desktop::BoxButtons buttons;
        QStringList texts;
    } rows[] = {
        {desktop::BoxButtons::YesNo, {QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}},
        {desktop::BoxButtons::Ok, {QStringLiteral("OK")}},
    };
    for (const auto& row : rows) {
        QStringList seen;
        testing_support::OnNextModal([&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            seen = ButtonTexts(box.buttons());
            // button() gives null for a button the box does not have, so the one to click is
            // chosen by the row.
            box.button(row.buttons == desktop::BoxButtons::YesNo ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        desktop.ShowMessageBox(nullptr, {QStringLiteral("続けますか．"), QStringLiteral("確認"), desktop::BoxIcon::Question,
                                         row.buttons});
        EXPECT_EQ(seen, row.texts);
    }

    QStringList seen;
    testing_support::OnNextModal([&](QWidget& modal) {
        // Qt's own file dialog keeps its Save and Cancel buttons in a button box, found here by
        // type.
        auto* buttons = modal.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        seen = ButtonTexts(buttons->buttons());
        static_cast<QDialog&>(modal).reject();
    });
    desktop.AskSaveFileName(nullptr, {QStringLiteral("ﾌｧｲﾙ名を付けて保存"), {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ(*.dat)")},
                                      QStringLiteral("dat"), true, 254});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("キャンセル"), QStringLiteral("保存(&S)")}));
    // This test has no fixture and so no TearDown to look for windows left open.
    EXPECT_EQ(testing_support::LeftoverWindows(), QStringList());
}

}  // namespace
