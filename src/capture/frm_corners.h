#pragma once
// Page 4 of a pass: the four corners of the sheet, clicked in the GIS.

#include "shell/wizard_page.h"

namespace capture {

class frmCorners : public shell::WizardPage {
public:
    explicit frmCorners(shell::PageContext& context);

    QPushButton* cmdStart;

protected:
    void OnLoad() override;

private:
    void cmdNext_Click() override;
};

}  // namespace capture
