#pragma once
// The page of each step, made afresh each time the step is shown.

#include "shell/wizard_page.h"

namespace shell {

// The caller owns the page.
WizardPage* MakePage(WizardStep step, PageContext& context);

}  // namespace shell
