#pragma once
// Page 7 of a pass: writes the dataset of the sheet to a file the user chooses.

#include "shell/wizard_page.h"

class QPlainTextEdit;

namespace shell {

class frmSave : public WizardPage {
public:
    explicit frmSave(PageContext& context);

    QPlainTextEdit* txtInfo;

protected:
    void Activate() override;

private:
    void cmdNext_Click() override;
};

}  // namespace shell
