/*
 * Builds the end point page with its start button as default and Next disabled, then lets OnLoad
 * open Next if the work state already counts end points.
 */
#include "capture/frm_end_point_main.h"

#include "dataset/work_state.h"

#include <QPushButton>

namespace capture {
namespace {

const shell::PageDesign kDesign{"frmEndPointMain", shell::WizardStep::EndPoints, QStringLiteral("端点の入力"),
                                QColor(255, 224, 192), {5730, 3345}};

}  // namespace

frmEndPointMain::frmEndPointMain(shell::PageContext& context) : WizardPage(context, kDesign)
{
    cmdStart = AddButton("cmdStart", QStringLiteral("入力開始"), {240, 2760, 1215, 375});
    MakeDefault(*cmdStart);
    AddBackButton({1680, 2760, 1095, 375});
    AddNextButton(shell::kNextMnemonicCaption, {2880, 2760, 1095, 375}, false);
    AddCancelButton({4440, 2760, 1095, 375});
}

// Only ever enables: a count of zero leaves Next as it was.
void frmEndPointMain::OnLoad()
{
    if (context.state.gEndPointCount != 0)
        cmdNext->setEnabled(true);
}

}  // namespace capture
