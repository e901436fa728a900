/*
 * Turns a wizard step into a newly allocated page bound to the given context, picking the opening,
 * save and ending pages from the shell and the others from the capture pages.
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
    case WizardStep::AreaNo: return new capture_pages::frmAreaNo(context);
    case WizardStep::CoordinateSystem: return new capture_pages::frmCoordinateSystem(context);
    case WizardStep::Corners: return new capture_pages::frmCorners(context);
    case WizardStep::EndPoints: return new capture_pages::frmEndPointMain(context);
    case WizardStep::Trace: return new capture_pages::frmTraceMain(context);
    case WizardStep::Save: return new frmSave(context);
    case WizardStep::Ending: return new frmEnding(context);
    }
    // A value that matches no case gives a null page, so the function does not run off its end
    // without a result.
    return nullptr;
}

}  // namespace program
