#pragma once
// The transitions between the pages of a pass, as a page asks for them.

#include "shell/wizard_step.h"

namespace shell {

class frmIndicate;

class PageFlow {
public:
    virtual ~PageFlow() = default;

    // Closes the page of that step, marks the step done on the strip, shows the next page. The
    // page has done its own work before it asks.
    virtual void Next(WizardStep from) = 0;
    // Closes the page, opens the previous step again on the strip, shows the previous page.
    virtual void Back(WizardStep from) = 0;
    // Ends the pass at once: the main window comes back, the strip and the page close.
    virtual void Cancel() = 0;
    // The ending page's way back to the main window.
    virtual void End() = 0;

    // Before a page starts a step with the GIS: a GIS whose link window is gone is looked for
    // again and linked anew, the pass's work drawn in it.
    virtual void BeforeStep() {}

    // The progress strip of the pass under way.
    virtual frmIndicate& Strip() = 0;
};

}  // namespace shell
