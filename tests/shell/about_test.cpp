/*
 * The about box is tested in two ways. One test opens it from the main window's menu, closes it by
 * each row's action and checks that the window is gone and the main window's Activate has run. The
 * other builds the box directly, so that its contents can be read while it is shown, and clicks
 * its picture. The credits then arrive as a message box recorded by the fixture's `desktop`, where
 * text and owner can be checked.
 */
#include "shell_fixture.h"

#include "desktop/placement.h"
#include "desktop/twips.h"
#include "shell/frm_about.h"
#include "support/modal.h"
#include "support/pass_lines.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace shell_test {
namespace {

// A window closed with `deleteLater` lives on until its deferred delete is handled, so those
// events are sent first. `topLevelWidgets` lists hidden windows too, so false means destroyed and
// not merely hidden.
bool AboutBoxExists()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("frmAbout"))
            return true;
    return false;
}

TEST_F(ShellTest, TheAboutBoxOpensModallyAndIsDiscardedWhenClosed)
{
    const struct {
        const char* name;
        std::function<void(shell::frmAbout&)> close;
    } rows[] = {
        {"ＯＫ", [](shell::frmAbout& about) { QTest::mouseClick(about.cmdOK, Qt::LeftButton); }},
        {"Enter", [](shell::frmAbout& about) { QTest::keyClick(&about, Qt::Key_Return); }},
        {"close box", [](shell::frmAbout& about) { about.close(); }},
    };
    shell::frmMain& main = Home();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::AddLines(main.Pass(), dataset::LineList::Data);
        bool wasModal = false;
        // Set before the menu item is chosen, because the box opens and closes within `Choose`. A
        // failed ASSERT in here leaves only the lambda; `wasModal` then stays false and fails the
        // check below.
        testing_support::OnNextModal([&](QWidget& modal) {
            auto* about = dynamic_cast<shell::frmAbout*>(&modal);
            ASSERT_NE(about, nullptr);
            wasModal = about->isModal();
            row.close(*about);
        });
        Choose(*main.mnuHelpAbout);
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(AboutBoxExists());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        EXPECT_TRUE(main.mnuFileClearData->isEnabled()) << "the main window's Activate runs again";
        testing_support::ClearLines(main.Pass(), dataset::LineList::Data);
        // Disabled by hand, or the next row would find the item enabled from this one and prove
        // nothing about Activate.
        main.mnuFileClearData->setEnabled(false);
    }
}

TEST_F(ShellTest, TheAboutBoxShowsTheProgramAndItsPictureOpensTheCredits)
{
    shell::frmMain& main = Home();
    shell::frmAbout about(&main, desktop);
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("このシステムについて"));
    EXPECT_EQ(about.size(), desktop::Pixels(desktop::TwipsSize{3915, 2370}));
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(about.windowIcon().isNull());
    EXPECT_FALSE(about.imgAbout->pixmap().isNull());
    EXPECT_EQ(about.imgAbout->geometry(), desktop::Pixels(desktop::TwipsRect{360, 360, 855, 855}));
    EXPECT_EQ(about.lblAbout1->text(), QStringLiteral("Sorvanta"));
    EXPECT_EQ(about.lblAbout2->text(), QStringLiteral("Ver.2.0"));
    EXPECT_EQ(about.cmdOK->text(), QStringLiteral("ＯＫ"));
    EXPECT_TRUE(about.cmdOK->isDefault());

    QTest::mouseClick(about.imgAbout, Qt::LeftButton);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    const desktop::MessageBox& credits = desktop.boxes[0].box;
    EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmAbout"));
    EXPECT_EQ(credits.icon, desktop::BoxIcon::Information);
    EXPECT_EQ(credits.buttons, desktop::BoxButtons::Ok);
    EXPECT_GE(credits.text.count(QLatin1Char('\r')), 2) << "several lines";
    EXPECT_TRUE(credits.text.contains(QStringLiteral("\r\r"))) << "some of them empty";
    EXPECT_FALSE(credits.text.contains(QLatin1Char('\n'))) << "single CRs between lines";
}

}  // namespace
}  // namespace shell_test
