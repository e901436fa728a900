#include "shell/frm_save.h"

#include "dataset/pass_journal.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"
#include "desktop/fonts.h"
#include "shell/catalogue_add.h"
#include "shell/dataset_saving.h"
#include "shell/info_panel.h"

#include <QPushButton>

namespace shell {
namespace {

const PageDesign kDesign{"frmSave", WizardStep::Save, QStringLiteral("ファイルに保存"), QColor(192, 255, 255),
                         {4920, 1785}};

const QString kInfo = QStringLiteral(
    " ファイルへの保存を行います．\r\n"
    "\r\n"
    " 準備ができたら，<次へ>ボタンをクリックして下さい．\r\n"
    "<ﾌｧｲﾙ名を付けて保存>ダイアログボックスが現れます．\r\n");

}  // namespace

frmSave::frmSave(PageContext& context) : WizardPage(context, kDesign)
{
    txtInfo = AddInfoPanel(*this, "txtInfo", kInfo, {120, 120, 4665, 975},
                           desktop::Font(desktop::kProportionalGothic, 9.75));
    AddBackButton({600, 1200, 1095, 375});
    AddNextButton(kNextCaption, {1800, 1200, 1095, 375}, true);
    MakeDefault(*cmdNext);
    AddCancelButton({3240, 1200, 975, 375});
}

void frmSave::Activate() { cmdNext->setFocus(); }

void frmSave::cmdNext_Click()
{
    // The pass is not over until the file is on disk: a cancelled or failed save keeps the page.
    const std::optional<QString> saved = SaveDataset(context.desktop, this, context.pass);
    if (!saved)
        return;
    context.state.gPointCount = 0;
    // The file is on the disk: the pass's journal is finished, whatever the catalogue says.
    dataset::NoteSaved(context.state);
    AddSavedSheet(context.desktop, this, context.catalogueAdd, *saved);
    GoNext();
}

}  // namespace shell
