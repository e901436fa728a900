/*
 * Shows a fixed completion text and one button on a wizard page; the click goes to the flow in the
 * page context, which ends the pass.
 */
#include "shell/frm_ending.h"

#include "desktop/fonts.h"
#include "shell/info_panel.h"
#include "shell/page_flow.h"

#include <QPushButton>

namespace shell {
namespace {

const PageDesign kDesign{"frmEnding", WizardStep::Ending, QStringLiteral("作業の完了"), QColor(0, 192, 0),
                         {4560, 1650}};

const QString kInfo = QStringLiteral(
    "　作業は完了しました．\r\n"
    "\r\n"
    " <完了>ボタンでメインメニューに戻ります．\r\n");

}  // namespace

frmEnding::frmEnding(PageContext& context) : WizardPage(context, kDesign)
{
    txtInfo = AddInfoPanel(*this, "txtInfo", kInfo, {120, 120, 4305, 855},
                           desktop::Font(desktop::kProportionalGothic, 11.25));
    cmdEnd = AddButton("cmdEnd", QStringLiteral("完了"), {1680, 1110, 1215, 375});
    MakeDefault(*cmdEnd);
    connect(cmdEnd, &QPushButton::clicked, this, &frmEnding::cmdEnd_Click);
}

// The page neither closes nor hides itself here; what happens to it is left to the flow.
void frmEnding::cmdEnd_Click() { context.flow.End(); }

}  // namespace shell
