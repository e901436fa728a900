/*
 * Drives the message boxes and the save dialog of QtDesktop through Qt's own widgets. Both calls
 * block until the modal window closes, so a handler is registered with OnNextModal first and the
 * call made after it. The handler runs while the window is open, reads what it shows and closes it
 * by a click, a key or reject(). What it saw goes into locals captured by reference, which are
 * checked once the call has returned.
 */
#include "desktop/qt_desktop.h"

#include "support/modal.h"
#include "support/qt_windows.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using desktop::BoxAnswer;
using desktop::BoxButtons;
using desktop::BoxIcon;

class QtDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::EnsureQtApplication(); }
    // Runs after each test of this fixture and of the one derived from it, so a test that leaves a
    // window open fails itself and not a later one.
    void TearDown() override { EXPECT_EQ(testing_support::LeftoverWindows(), QStringList()); }

    // Members are constructed before SetUp runs, so this object may exist before the Qt
    // application does. It shares its name with the namespace; desktop::MessageBox still resolves
    // because a name before :: is looked up among namespaces and types only.
    desktop::QtDesktop desktop;
};

struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

TEST_F(QtDesktopTest, MessageBoxesShowWhatTheyAreGiven)
{
    // Each line break of the given text must come out as one LF, whether it was CR or CR LF:
    // "a\r\rb" shows two breaks and "x\r\ny" one. The first row names no buttons and expects Ok
    // alone.
    const struct {
        const char* name;
        desktop::MessageBox box;
        QMessageBox::StandardButton press;
        QString title, text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        BoxAnswer answer;
    } rows[] = {
        {"no title of its own: the application's; CR breaks lines",
         {QStringLiteral("a\r\rb"), QString(), BoxIcon::Information}, QMessageBox::Ok, QStringLiteral("SORV"),
         QStringLiteral("a\n\nb"), QMessageBox::Information, QMessageBox::Ok, BoxAnswer::Ok},
        {"yes or no, answered no",
         {QStringLiteral("続けますか．"), QStringLiteral("確認"), BoxIcon::Question, BoxButtons::YesNo},
         QMessageBox::No, QStringLiteral("確認"), QStringLiteral("続けますか．"), QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, BoxAnswer::No},
        {"yes or no, answered yes",
         {QStringLiteral("x\r\ny"), QStringLiteral("警告"), BoxIcon::Exclamation, BoxButtons::YesNo}, QMessageBox::Yes,
         QStringLiteral("警告"), QStringLiteral("x\ny"), QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
         BoxAnswer::Yes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh for each row, so a handler that did not run leaves empty values and the
        // comparisons below fail.
        Seen seen;
        testing_support::OnNextModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            // Copied while the box is open, since the widget need not outlive the call that shows
            // it.
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            // The click ends the box's modal loop, which lets ShowMessageBox return the answer for
            // that button.
            QTest::mouseClick(box->button(row.press), Qt::LeftButton);
        });
        EXPECT_EQ(desktop.ShowMessageBox(nullptr, row.box), row.answer);
        EXPECT_EQ(seen.title, row.title);
        EXPECT_EQ(seen.text, row.text);
        EXPECT_EQ(seen.icon, row.icon);
        EXPECT_EQ(seen.buttons, row.buttons);
    }
}

TEST_F(QtDesktopTest, ASetForegroundBoxStaysOverOtherWindows)
{
    bool onTop = false;
    testing_support::OnNextModal([&](QWidget& modal) {
        // The flag has to be read here, before the click on the next line closes the box.
        onTop = modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Ok)->click();
    });
    desktop.ShowMessageBox(nullptr, {QStringLiteral("まだ入力されていません．"), QStringLiteral("注意"),
                                     BoxIcon::Exclamation, BoxButtons::Ok, true});
    EXPECT_TRUE(onTop);
}

// The save dialog as the user meets it: a name typed into the dialog's own name box.
class SaveDialogTest : public QtDesktopTest {
protected:
    const desktop::SaveDialog settings{QStringLiteral("ﾌｧｲﾙ名を付けて保存"),
                                       {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ(*.dat)"), QStringLiteral("全てのﾌｧｲﾙ(*.*)")},
                                       QStringLiteral("dat"),
                                       true,
                                       254};

    // The name is put in whole rather than typed: typing would open the box's completer.
    static void Type(QWidget& dialog, const QString& name)
    {
        // The object name Qt gives the name box in its own file dialog; a platform's native dialog
        // would have no such child.
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        // Return accepts the dialog. If the name belongs to an existing file, the overwrite prompt
        // opens and is answered before keyClick comes back.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::optional<QString> SaveAs(const QString& typed)
    {
        // Registered before the dialog exists, because AskSaveFileName does not return until the
        // dialog has been answered.
        testing_support::OnNextModal([typed](QWidget& dialog) { Type(dialog, typed); });
        return desktop.AskSaveFileName(nullptr, settings);
    }

    QTemporaryDir folder;
};

TEST_F(SaveDialogTest, ShowsItsTitleAndFileTypesInOrder)
{
    QString title, selected;
    QStringList types;
    testing_support::OnNextModal([&](QWidget& modal) {
        auto& dialog = static_cast<QFileDialog&>(modal);
        title = dialog.windowTitle();
        types = dialog.nameFilters();
        selected = dialog.selectedNameFilter();
        // Without this the dialog would stay open and the call below would never return.
        dialog.reject();
    });
    EXPECT_EQ(desktop.AskSaveFileName(nullptr, settings), std::nullopt) << "a cancelled dialog chooses nothing";
    EXPECT_EQ(title, settings.title);
    EXPECT_EQ(types, settings.fileTypes);
    EXPECT_EQ(selected, settings.fileTypes.front());
}

TEST_F(SaveDialogTest, ANameWithoutExtensionGetsTheDefaultOne)
{
    // An extension the user typed is kept even if it is not the default, so "sheet.txt" does not
    // become "sheet.txt.dat".
    const struct {
        const char* typed;
        const char* chosen;
    } rows[] = {
        {"sheet", "sheet.dat"},
        {"sheet.txt", "sheet.txt"},
        {"sheet.dat", "sheet.dat"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SaveAs(folder.filePath(QString::fromLatin1(row.typed))),
                  folder.filePath(QString::fromLatin1(row.chosen)))
            << row.typed;
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyWhenTheUserConfirms)
{
    const QString existing = folder.filePath(QStringLiteral("old.dat"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(existing).open(QIODevice::WriteOnly);
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "declined");
        bool asked = false;
        testing_support::OnNextModal([&](QWidget& dialog) {
            // The prompt's handler must be in place before Type presses Return, as the prompt
            // opens inside that key press.
            testing_support::OnNextModal([&](QWidget& prompt) {
                auto* box = qobject_cast<QMessageBox*>(&prompt);
                ASSERT_NE(box, nullptr);
                asked = true;
                QTest::mouseClick(box->button(confirm ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
                // Declining goes back to the save dialog, which is still open, so it has to be
                // cancelled as well. The zero timer puts this off until the prompt's click has
                // been handled, and it is dropped if the dialog is destroyed first.
                if (!confirm)
                    QTimer::singleShot(0, &dialog, [&dialog] { static_cast<QDialog&>(dialog).reject(); });
            });
            Type(dialog, existing);
        });
        const std::optional<QString> chosen = desktop.AskSaveFileName(nullptr, settings);
        EXPECT_TRUE(asked);
        EXPECT_EQ(chosen, confirm ? std::optional<QString>(existing) : std::nullopt);
    }
}

TEST_F(SaveDialogTest, APathLongerThanTheLimitFailsTheDialog)
{
    // The 4 is the length of ".dat". With a prefix of 20 bytes there is room for (254 - 20 - 4) /
    // 2 = 115 characters, and 20 + 230 + 4 is exactly 254; one more makes 256. With 21 bytes the
    // two paths come to 253 and 255, so they still fall on either side of the limit.
    const QString prefix = folder.path() + QLatin1Char('/');
    // Counted in code page 932: each of these characters takes two bytes.
    const int roomForName = (254 - static_cast<int>(prefix.toUtf8().size()) - 4) / 2;
    const QString fits = prefix + QString(roomForName, QChar(u'河')) + QStringLiteral(".dat");
    const QString tooLong = prefix + QString(roomForName + 1, QChar(u'河')) + QStringLiteral(".dat");
    EXPECT_EQ(SaveAs(fits), fits);
    EXPECT_EQ(SaveAs(tooLong), std::nullopt);
}

}  // namespace
