#pragma once
// Page 1 of a pass: what is about to happen.

#include "shell/wizard_page.h"

class QPlainTextEdit;

namespace shell {

class frmOpening : public WizardPage {
public:
    explicit frmOpening(PageContext& context);

    QPlainTextEdit* txtInfo;
};

}  // namespace shell
