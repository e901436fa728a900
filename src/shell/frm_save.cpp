#include "shell/frm_save.h"

#include "dataset/dataset_file.h"
#include "dataset/pass_journal.h"
#include "dataset/pass_model.h"
#include "dataset/work_state.h"
#include "desktop/desktop.h"
#include "desktop/fonts.h"
#include "desktop/replace_file.h"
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

const desktop::SaveDialog kSaveDialog{
    QStringLiteral("ﾌｧｲﾙ名を付けて保存"),
    {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ(*.dat)"), QStringLiteral("全てのﾌｧｲﾙ(*.*)")},
    QStringLiteral("dat"),
    true,
    254,
};

const desktop::MessageBox kFileErrorBox{QStringLiteral("ファイルエラー"), QStringLiteral("データの保存"),
                                        desktop::BoxIcon::Exclamation};

QString WithoutOuterSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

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
    const std::optional<QString> chosen = context.desktop.AskSaveFileName(this, kSaveDialog);
    if (!chosen)
        return;
    // Whole or not at all: a failed save leaves any earlier file as it was and the page open, so
    // the user can try another place; the pass is not over until the file is on disk. A pass
    // that is not whole (its counts not borne out by its parts) is not written either.
    const std::optional<std::string> bytes = context.pass.FileBytes();
    if (!bytes || !desktop::ReplaceFile(WithoutOuterSpaces(*chosen), *bytes)) {
        context.desktop.ShowMessageBox(this, kFileErrorBox);
        return;
    }
    context.state.gPointCount = 0;
    // The file is on the disk: the pass's journal is finished.
    dataset::NoteSaved(context.state);
    GoNext();
}

}  // namespace shell
