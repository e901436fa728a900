#pragma once
// Page 5 of a pass: the end points of the river segments, clicked in the GIS.

#include "shell/wizard_page.h"

namespace capture {

class frmEndPointMain : public shell::WizardPage {
public:
    explicit frmEndPointMain(shell::PageContext& context);

    QPushButton* cmdStart;

protected:
    void OnLoad() override;
};

}  // namespace capture
