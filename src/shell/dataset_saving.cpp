#include "shell/dataset_saving.h"

#include "dataset/pass_model.h"
#include "desktop/desktop.h"
#include "desktop/replace_file.h"

namespace shell {
namespace {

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

std::optional<QString> SaveDataset(desktop::Desktop& desktop, QWidget* owner, const dataset::PassModel& pass)
{
    const std::optional<QString> chosen = desktop.AskSaveFileName(owner, kSaveDialog);
    if (!chosen)
        return std::nullopt;
    // Whole or not at all: a failed save leaves any earlier file as it was, so the user can try
    // another place. A pass that is not whole (its counts not borne out by its parts) is not
    // written either.
    const std::optional<std::string> bytes = pass.FileBytes();
    const QString file = WithoutOuterSpaces(*chosen);
    if (!bytes || !desktop::ReplaceFile(file, *bytes)) {
        desktop.ShowMessageBox(owner, kFileErrorBox);
        return std::nullopt;
    }
    return file;
}

}  // namespace shell
