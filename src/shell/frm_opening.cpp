/*
 * Builds a fixed page of text with two buttons; it adds no handlers of its own, so what Next and
 * Cancel do comes from WizardPage.
 */
#include "shell/frm_opening.h"

#include "desktop/fonts.h"
#include "shell/info_panel.h"

#include <QPushButton>

namespace shell {
namespace {

const PageDesign kDesign{"frmOpening", WizardStep::Opening, QStringLiteral("スタート"), QColor(192, 255, 192),
                         {4800, 2535}};

const QString kInfo = QStringLiteral(
    "　データセットの作成を開始します．\r\n"
    "\r\n"
    "　データは，図郭単位で保存します．\r\n"
    "　途中で作業を中断した場合は，初めからやり\r\n"
    " 直すことになるので，注意して下さい．\r\n"
    "\r\n"
    "　<次へ>ボタンをクリックして，作業を始めます．\r\n");

}  // namespace

frmOpening::frmOpening(PageContext& context) : WizardPage(context, kDesign)
{
    txtInfo = AddInfoPanel(*this, "txtInfo", kInfo, {120, 60, 4560, 1995},
                           desktop::Font(desktop::kProportionalGothic, 11.25));
    // The buttons start at 2100, just below the panel's end at 60 + 1995 = 2055.
    AddNextButton(kNextCaption, {2040, 2100, 1215, 375}, true);
    MakeDefault(*cmdNext);
    AddCancelButton({3480, 2100, 1095, 375});
}

}  // namespace shell
