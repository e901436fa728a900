/*
 * Builds the corner page, with the start button as default and Next disabled at first. The
 * gCornersDone flag outlives the page: clicking Next sets it, and OnLoad reads it to enable Next
 * again.
 */
#include "capture/frm_corners.h"

#include "dataset/work_state.h"

#include <QPushButton>

namespace capture {
namespace {

const shell::PageDesign kDesign{"frmCorners", shell::WizardStep::Corners, QStringLiteral("四隅の座標の入力"),
                                QColor(224, 224, 224), {4815, 2625}};

}  // namespace

frmCorners::frmCorners(shell::PageContext& context) : WizardPage(context, kDesign)
{
    cmdStart = AddButton("cmdStart", QStringLiteral("入力開始"), {240, 2040, 1095, 375});
    MakeDefault(*cmdStart);
    AddBackButton({1440, 2040, 1095, 375});
    AddNextButton(shell::kNextMnemonicCaption, {2640, 2040, 1095, 375}, false);
    AddCancelButton({3840, 2040, 855, 375});
}

void frmCorners::OnLoad()
{
    // Back from the end point page: the corners of this pass stand.
    if (context.state.gCornersDone)
        cmdNext->setEnabled(true);
}

// The flag is set before GoNext, so it already stands when the page turns.
void frmCorners::cmdNext_Click()
{
    context.state.gCornersDone = true;
    GoNext();
}

}  // namespace capture
