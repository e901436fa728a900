/*
 * Drives the given wizard through two end points and one clicked leg, leaving the segment open for
 * further steps.
 */
#include "interpreter_work.h"

#include "support/wizard_drawing.h"

namespace sis_fuzz {

void DoStartingWork(testing_support::WizardDrawing& wizard)
{
    wizard.AddEndPoint({22916.2436, 11543.6883, 0});
    wizard.AddEndPoint({23410.5, 11020.25, 12.5});
    wizard.EndEndPoints();
    wizard.BeginSegment(1, 2);
    wizard.ClickPoint({23100, 11400.125, 0});
}

}  // namespace sis_fuzz
