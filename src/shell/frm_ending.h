#pragma once
// The last page of a pass: the work is complete; its button returns to the main window.

#include "shell/wizard_page.h"

class QPlainTextEdit;

namespace shell {

class frmEnding : public WizardPage {
public:
    explicit frmEnding(PageContext& context);

    QPlainTextEdit* txtInfo;
    QPushButton* cmdEnd;

private:
    void cmdEnd_Click();
};

}  // namespace shell
