#pragma once
// Page 2 of a pass: the map sheet number.

#include "shell/wizard_page.h"

namespace capture {

class frmAreaNo : public shell::WizardPage {
public:
    explicit frmAreaNo(shell::PageContext& context);
};

}  // namespace capture
