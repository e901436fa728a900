#pragma once
// Page 6 of a pass: the hub from which every river segment is picked, traced and confirmed.

#include "shell/wizard_page.h"

namespace capture {

class frmTraceMain : public shell::WizardPage {
public:
    explicit frmTraceMain(shell::PageContext& context);

    QPushButton* cmdStart;

protected:
    void Activate() override;
};

}  // namespace capture
