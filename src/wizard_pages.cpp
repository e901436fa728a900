/*
 * Builds the page object for a step: the switch picks the page class and constructs it on the heap
 * with the caller's context. Nothing is kept between calls.
 */
#include "wizard_pages.h"

#include "capture_pages/frm_area_no.h"
#include "capture_pages/frm_coordinate_system.h"
#include "capture_pages/frm_corners.h"
#include "capture_pages/frm_end_point_main.h"
#include "capture_pages/frm_trace_main.h"
#include "shell/frm_ending.h"
#include "shell/frm_opening.h"
#include "shell/frm_save.h"

namespace program {

using namespace shell;

WizardPage* MakePage(WizardStep step, PageContext& context)
{
    switch (step) {
    case WizardStep::Opening: return new frmOpening(context);
    case WizardStep::AreaNo: return new capture::frmAreaNo(context);
    case WizardStep::CoordinateSystem: return new capture::frmCoordinateSystem(context);
    case WizardStep::Corners: return new capture::frmCorners(context);
    case WizardStep::EndPoints: return new capture::frmEndPointMain(context);
    case WizardStep::Trace: return new capture::frmTraceMain(context);
    case WizardStep::Save: return new frmSave(context);
    case WizardStep::Ending: return new frmEnding(context);
    }
    // A value outside the listed steps ends up here and gives no page. Leaving out a default label
    // lets compilers warn about an enumerator without a case.
    return nullptr;
}

}  // namespace program
