#pragma once
// A user's way through the wizard's pages, for the passes that drive the real windows (the whole
// sheet over sis, and the pass under Wine): the page shown, keys and clicks, and the opening pages
// filled in for the sample sheet.

#include "capture/dialog_answers.h"
#include "capture_pages/frm_corners.h"
#include "shell/frm_main.h"
#include "shell/wizard_page.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace capture_test {

// The page of the pass now shown, once it is exposed.
shell::WizardPage& ShownPage(shell::frmMain& main);

template <class Window>
Window& ShownPage(shell::frmMain& main, shell::WizardStep step)
{
    EXPECT_EQ(ShownPage(main).Step(), step);
    return dynamic_cast<Window&>(ShownPage(main));
}

// The visible top-level window of that name, or an exception.
template <class Window>
Window& Up(const char* name)
{
    if (Window* window = ShownWindow<Window>(name))
        return *window;
    throw std::logic_error(std::string(name) + " is not shown");
}

void Press(QWidget* control, Qt::Key key);
void ClickOn(QWidget* button);

// Begin, the opening page, sheet 3 17 and "19座標系 I" chosen with the keyboard: the corners page.
capture_pages::frmCorners& UpToTheSampleSheetCorners(shell::frmMain& main);

}  // namespace capture_test
