#pragma once
// Which page each step of a pass shows, made afresh each time the step is shown: the program's
// composition of the shell's pages and the capture pages, handed to the shell as its PageMaker.

#include "shell/wizard_page.h"

namespace program {

// The caller owns the page.
shell::WizardPage* MakePage(shell::WizardStep step, shell::PageContext& context);

}  // namespace program
