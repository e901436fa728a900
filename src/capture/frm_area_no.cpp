/*
 * Lays out the sheet number page with Back, Next and Cancel, Next being disabled at first.
 */
#include "capture/frm_area_no.h"

#include <QPushButton>

namespace capture {
namespace {

const shell::PageDesign kDesign{"frmAreaNo", shell::WizardStep::AreaNo, QStringLiteral("図郭番号の入力"),
                                QColor(255, 255, 192), {4335, 1560}};

}  // namespace

frmAreaNo::frmAreaNo(shell::PageContext& context) : WizardPage(context, kDesign)
{
    AddBackButton({240, 1080, 1095, 375});
    AddNextButton(shell::kNextCaption, {1440, 1080, 1095, 375}, false);
    // Needs AddNextButton to have run, since it dereferences cmdNext.
    MakeDefault(*cmdNext);
    AddCancelButton({3000, 1080, 975, 375});
}

}  // namespace capture
