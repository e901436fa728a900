/*
 * Builds the trace page with its start button as default and Next disabled, and opens Next on
 * activation once a segment is counted.
 */
#include "capture/frm_trace_main.h"

#include "dataset/work_state.h"

#include <QPushButton>

namespace capture {
namespace {

const shell::PageDesign kDesign{"frmTraceMain", shell::WizardStep::Trace, QStringLiteral("流路位置データの入力"),
                                QColor(192, 192, 255), {5160, 4665}};

}  // namespace

frmTraceMain::frmTraceMain(shell::PageContext& context) : WizardPage(context, kDesign)
{
    cmdStart = AddButton("cmdStart", QStringLiteral("開始"), {240, 4080, 1095, 375});
    MakeDefault(*cmdStart);
    AddBackButton({1560, 4080, 1095, 375});
    AddNextButton(shell::kNextMnemonicCaption, {2760, 4080, 1095, 375}, false);
    AddCancelButton({3960, 4080, 975, 375});
}

// Never disables Next again: with a segment count of zero the button keeps its present state.
void frmTraceMain::Activate()
{
    if (context.state.gSegmentCount != 0)
        cmdNext->setEnabled(true);
}

}  // namespace capture
