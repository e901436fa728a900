#pragma once
// How a pass gets the page of each step. Which page follows which is the program's composition
// (src/wizard_pages.h), handed down to the wizard, so that the shell knows no page above it.

#include "shell/page_context.h"
#include "shell/wizard_step.h"

#include <functional>

namespace shell {

class WizardPage;

// A new page for the step; the caller owns it.
using PageMaker = std::function<WizardPage*(WizardStep step, PageContext& context)>;

}  // namespace shell
