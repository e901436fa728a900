/*
 * Drives the wizard's real windows with synthetic keys and clicks, and runs the pending events
 * after each press or click so that the next step finds the page the last one brought up. The walk
 * to the corners page fetches the shown page afresh after every Next. A missing page or a hidden
 * button throws and ends the walk, while the other checks record a failure and go on.
 */
#include "wizard_driving.h"

#include "capture_pages/frm_area_no.h"
#include "capture_pages/frm_coordinate_system.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace capture_test {

using shell::WizardStep;

shell::WizardPage& ShownPage(shell::frmMain& main)
{
    shell::WizardPage* page = main.CurrentPass().CurrentPage();
    if (page == nullptr)
        throw std::logic_error("no page is shown");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
    return *page;
}

void Press(QWidget* control, Qt::Key key)
{
    QTest::keyClick(control, key);
    QApplication::processEvents();
}

void ClickOn(QWidget* button)
{
    if (!button->isVisible())
        throw std::logic_error(button->objectName().toStdString() + " is not shown");
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

capture_pages::frmCorners& UpToTheSampleSheetCorners(shell::frmMain& main)
{
    main.mnuFileBegin->trigger();
    QApplication::processEvents();
    ClickOn(ShownPage(main).cmdNext);

    auto& sheet = ShownPage<capture_pages::frmAreaNo>(main, WizardStep::AreaNo);
    QTest::keyClicks(sheet.txtEnterColumn, QStringLiteral("3"));
    QTest::keyClicks(sheet.txtEnterRow, QStringLiteral("17"));
    ClickOn(sheet.cmdNext);

    auto& system = ShownPage<capture_pages::frmCoordinateSystem>(main, WizardStep::CoordinateSystem);
    const int zoneIX = system.cboCoordinate->findText(QStringLiteral("19座標系 I"));
    EXPECT_GE(zoneIX, 0);
    system.cboCoordinate->setFocus();
    // Starts from no choice, index -1, so reaching entry n takes n + 1 presses: entry 2 needs
    // three.
    for (int k = 0; k <= zoneIX; ++k)
        Press(system.cboCoordinate, Qt::Key_Down);
    EXPECT_EQ(system.cboCoordinate->currentIndex(), zoneIX);
    ClickOn(system.cmdNext);
    return ShownPage<capture_pages::frmCorners>(main, WizardStep::Corners);
}

}  // namespace capture_test
